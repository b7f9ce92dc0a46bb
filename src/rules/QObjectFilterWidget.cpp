/*
 * Edits an object filter with size, area and ratio parts, entered as shapes over video or, in
 * metric mode, as numbers for size and area. A filter goes in through SetObjectFilter, is put on
 * the controls by ShowObjectFilter, is tested by CheckObjectFilter and comes back through
 * GetObjectFilter. The form is loaded at once by SetViewStyle, or on first show or check after
 * SetViewStyleWhenNeeded; until then, calls that need controls are remembered and EnsureForm
 * replays them. The record m_stuObjectFilter, the controls and m_shapes hold the same filter in
 * three forms, so the order in which one is copied to another matters.
 */
#include "QObjectFilterWidget.h"

#include "KapComboPopup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <cstring>
#include <utility>

#include "KapEditorForm.h"
#include "KapLateForm.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"

namespace {

// These numbers are both the item data of the mode box and the value stored in the record's
// measureMode, so changing one changes the meaning of filters already filled in.
constexpr int kPixelMode = 0;
constexpr int kMetricMode = 1;
constexpr int kCalibratedPixelMode = 2;

} // namespace

// Clearing by memset relies on the record holding plain data only. A zeroed record also means
// pixel mode, because kPixelMode is 0.
QObjectFilterWidget::QObjectFilterWidget(QWidget* parent)
    : QWidget(parent)
{
    // The pages always set a filter before showing it; start from zero.
    std::memset(&m_stuObjectFilter, 0, sizeof(m_stuObjectFilter));
}

QObjectFilterWidget::~QObjectFilterWidget()
{
    // The video view points at the editor: let it go before the editor, and
    // the shapes only after the editor has forgotten them.
    m_shapeOperator.ClearShapes();
    // The view and box made before the form, while not placed in one, go
    // first too.
    const QWidget* early[] = {m_videoWidget_ObjFilter, m_ckPlayPauseObjFilter};
    for (const QWidget* widget : early) {
        // A view or box already placed in the form is left to the form, which deletes its
        // children. The test needs m_pForm alive, so this loop must run before the form is
        // deleted.
        if (widget && !(m_pForm && m_pForm->isAncestorOf(widget)))
            delete widget;
    }
    delete m_pForm;
    m_pForm = nullptr;
    // The shapes go with m_shapes.
}

// Loads the form immediately. The sheet and the control setup follow only if every needed control
// was found.
void QObjectFilterWidget::SetViewStyle(QString stylePath, QString styleSheet)
{
    // No path: the owner gives it later (SetViewStyleWhenNeeded).
    if (stylePath.isEmpty())
        return;
    if (!InitUI(stylePath))
        return;
    // The same (empty) sheet again would restyle the whole form for nothing.
    if (styleSheet != this->styleSheet())
        setStyleSheet(styleSheet);
    InitWidgets();
}

void QObjectFilterWidget::SetViewStyleWhenNeeded(QString stylePath, QString styleSheet)
{
    // Once a form exists this call changes nothing. A second call before that only replaces the
    // remembered path and sheet and keeps the view and box already made.
    if (m_pForm || stylePath.isEmpty())
        return;
    m_strFormPath = stylePath;
    m_strFormSheet = styleSheet;
    // The video view and its play/pause box are there from the start: the
    // page's video operator takes them before the play starts. The form,
    // when built, gets them in place of its own.
    if (!m_videoWidget_ObjFilter) {
        m_videoWidget_ObjFilter = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_ObjFilter");
        // Bound here because InitWidgets, which also does this, does not run until the form
        // exists.
        m_videoWidget_ObjFilter->SetShapeOperator(&m_shapeOperator);
        m_ckPlayPauseObjFilter = KapLateForm::MakeEarly<QCheckBox>(this, "m_ckPlayPauseObjFilter");
        m_ckPlayPauseObjFilter->setProperty("PlayPause", true);
    }
}

// Builds the waiting form once and then replays what was asked for in the meantime: look, measure
// modes, filter and a pending show. With a form already there, or no path remembered, it only
// reports whether the form is usable.
bool QObjectFilterWidget::EnsureForm()
{
    if (m_pForm || m_strFormPath.isEmpty())
        return IsFormValid();
    // InitUI writes the form's own widgets over these two members, so the early ones are held here
    // and put back afterwards.
    QDrawWidget* view = m_videoWidget_ObjFilter;
    QCheckBox* playPause = m_ckPlayPauseObjFilter;
    // Emptying the path first makes this a single attempt: a failed load is not repeated on the
    // next show. It also ends the waiting state, so InitMeasureMode and ShowObjectFilter below act
    // directly instead of deferring again.
    const QString path = std::exchange(m_strFormPath, QString());
    const bool built = InitUI(path);
    // The form's own view and box give way to the ones made first (a form
    // that failed to load keeps them as they were).
    m_videoWidget_ObjFilter = view;
    m_ckPlayPauseObjFilter = playPause;
    // Adoption is tried only after a complete build, since it needs the form as the new home of
    // the two widgets.
    if (!built || !KapLateForm::AdoptEarly(m_pForm, {view, playPause}))
        return false;
    if (m_strFormSheet != styleSheet())
        setStyleSheet(m_strFormSheet);
    // Filling the new form (the measure modes' box) must not change the
    // filter set while there was none.
    const tagObjectFilterInfo filter = m_stuObjectFilter;
    // InitWidgets sets the look back to the global one, so the look asked for earlier is saved
    // here and applied again after it.
    const bool ruleDetail = m_bRuleDetail;
    InitWidgets();
    SetRuleDetail(ruleDetail);
    if (m_bMeasureModeSet)
        InitMeasureMode(m_bComplexFilter, m_pMeasureCaps);
    // Must come after InitMeasureMode, whose changes to the box can zero the record, and before
    // ShowObjectFilter, which reads it.
    m_stuObjectFilter = filter;
    if (std::exchange(m_bShowPending, false))
        ShowObjectFilter();
    // Sent last, so a receiver finds the modes, the look and any pending filter already on the
    // controls.
    emit FormBuilt();
    return IsFormValid();
}

void QObjectFilterWidget::showEvent(QShowEvent* event)
{
    // Built now: shown with this widget, not one event later.
    const bool wasBuilt = m_pForm != nullptr;
    // A child added to a widget that is already visible stays hidden until it is shown explicitly,
    // so a form built during this event needs its own show().
    if (EnsureForm() && !wasBuilt && m_pForm->isHidden())
        m_pForm->show();
    QWidget::showEvent(event);
}

// Loads the form and looks up its controls by object name. The names in the .ui file must match
// the strings here; a control that is not found makes the whole form unusable.
bool QObjectFilterWidget::InitUI(QString stylePath)
{
    // Without a form the widgets are not found: the editor is not valid.
    ReplaceEditorForm(this, m_pForm, stylePath, QStringLiteral("QObjectFilterWidget.ui"));
    const auto find = FormChildFinder(m_pForm);
    find(m_videoWidget_ObjFilter, "m_videoWidget_ObjFilter");
    find(m_ckPlayPauseObjFilter, "m_ckPlayPauseObjFilter");
    find(m_labObjTitle, "m_labObjTitle");
    find(m_widObjRadioBG, "m_widObjRadioBG");
    find(m_rdGlobal, "m_rdGlobal");
    find(m_rdCustom, "m_rdCustom");
    find(m_cmbMeasureMode, "m_cmbMeasureMode");
    find(m_tabFilterWidget, "m_tabFilterWidget");
    find(m_sizeFilterWidget, "m_sizeFilterWidget");
    find(m_areaFilterWidget, "m_areaFilterWidget");
    find(m_ratioFilterWidget, "m_ratioFilterWidget");
    find(m_ckSizeEnable, "m_ckSizeEnable");
    find(m_rdLength, "m_rdLength");
    find(m_rdWidthHeight, "m_rdWidthHeight");
    find(m_rdArea, "m_rdArea");
    find(m_widMetricSize, "m_widMetricSize");
    find(m_dspMinHeight, "m_dspMinHeight");
    find(m_dspMinWidth, "m_dspMinWidth");
    find(m_dspMaxHeight, "m_dspMaxHeight");
    find(m_dspMaxWidth, "m_dspMaxWidth");
    find(m_btnDrawSize, "m_btnDrawSize");
    find(m_btnClearSize, "m_btnClearSize");
    find(m_ckAreaEnable, "m_ckAreaEnable");
    find(m_widMetricArea, "m_widMetricArea");
    find(m_dspMinArea, "m_dspMinArea");
    find(m_dspMaxArea, "m_dspMaxArea");
    find(m_btnDrawArea, "m_btnDrawArea");
    find(m_btnClearArea, "m_btnClearArea");
    find(m_ckRatioEnable, "m_ckRatioEnable");

    if (!IsFormValid())
        return false;
    // Gives the tab slot a page to return to before the user has changed tabs for the first time.
    m_pLastTabPage = m_tabFilterWidget->currentWidget();
    // Connects the on_<object>_<signal> slots by matching child names, so renaming a control or a
    // slot breaks the link without a compile error. The ratio draw and clear buttons have no
    // member here; this call is their only connection.
    QMetaObject::connectSlotsByName(this);
    return true;
}

// Also true while the form is still waiting to be built, so it does not permit touching the form's
// controls; methods that do so test IsFormValid.
bool QObjectFilterWidget::IsValid() const
{
    return IsFormValid()
        || (!m_pForm && !m_strFormPath.isEmpty() && m_videoWidget_ObjFilter && m_ckPlayPauseObjFilter);
}

// All or nothing: one absent control disables the whole editor, which lets the other methods use
// the controls without testing each. A new control needs a line both in InitUI and here.
bool QObjectFilterWidget::IsFormValid() const
{
    return m_pForm && m_videoWidget_ObjFilter && m_ckPlayPauseObjFilter && m_labObjTitle
        && m_widObjRadioBG && m_rdGlobal && m_rdCustom && m_cmbMeasureMode && m_tabFilterWidget
        && m_sizeFilterWidget && m_areaFilterWidget && m_ratioFilterWidget && m_ckSizeEnable
        && m_rdLength && m_rdWidthHeight && m_rdArea && m_widMetricSize && m_dspMinHeight
        && m_dspMinWidth && m_dspMaxHeight && m_dspMaxWidth && m_btnDrawSize && m_btnClearSize
        && m_ckAreaEnable && m_widMetricArea && m_dspMinArea && m_dspMaxArea && m_btnDrawArea
        && m_btnClearArea && m_ckRatioEnable;
}

void QObjectFilterWidget::InitWidgets()
{
    if (!IsFormValid())
        return;
    m_videoWidget_ObjFilter->SetShapeOperator(&m_shapeOperator);
    m_ckPlayPauseObjFilter->setProperty("PlayPause", true);
    SetRuleDetail(false);
    SetPlainListViewWhenOpened(m_cmbMeasureMode);
    // The spin boxes clamp to their range. After a switch to metric mode a zeroed size of 0 is
    // shown as 0.10, and GetObjectFilter then reads back 0.1, not 0.
    for (QDoubleSpinBox* spin : {m_dspMinHeight, m_dspMinWidth, m_dspMaxHeight, m_dspMaxWidth}) {
        spin->setDecimals(2);
        spin->setRange(0.1, 10.0);
    }
    for (QDoubleSpinBox* spin : {m_dspMinArea, m_dspMaxArea}) {
        // Decimals come before the range because the limits are rounded to the current decimals:
        // with two of them the lower limit 0.001 would become 0.
        spin->setDecimals(3);
        spin->setRange(0.001, 100.0);
    }
}

void QObjectFilterWidget::SetRuleDetail(bool ruleDetail)
{
    // Kept even without a form, so that EnsureForm can apply it later.
    m_bRuleDetail = ruleDetail;
    if (!IsFormValid())
        return;
    m_labObjTitle->setText(ruleDetail ? tr("Rule Detail") : tr("Measure Mode"));
    m_widObjRadioBG->setVisible(ruleDetail);
    // setChecked is ignored on a button that is not checkable, so setCheckable goes first. In the
    // rule look the global button cannot be checked: a click on it still emits clicked, while the
    // custom button stays marked.
    m_rdGlobal->setCheckable(!ruleDetail);
    m_rdGlobal->setChecked(!ruleDetail);
    m_rdCustom->setCheckable(ruleDetail);
    m_rdCustom->setChecked(ruleDetail);
}

void QObjectFilterWidget::InitMeasureMode(bool complexFilter, const tagSceneCaps* caps)
{
    if (!m_pForm && !m_strFormPath.isEmpty()) {
        // Applied when the form is built.
        m_bComplexFilter = complexFilter;
        // Only the pointer is kept, so the capabilities must stay alive until the form is built.
        m_pMeasureCaps = caps;
        m_bMeasureModeSet = true;
        return;
    }
    if (!IsFormValid())
        return;
    // Signals are not blocked here. Emptying the box and adding its first item both change the
    // index and so run the mode slot. With metric (1) in the record, adding "Pixel" selects mode
    // 0, the slot sees a difference and zeroes the record. A direct caller therefore sets its
    // filter after this call; EnsureForm saves and restores it instead.
    m_cmbMeasureMode->clear();
    // Without capabilities the box stays empty and CurrentMeasureMode falls back to pixel.
    if (caps) {
        if (caps->supportPixelMode)
            m_cmbMeasureMode->addItem(tr("Pixel"), kPixelMode);
        if (caps->supportMetricMode)
            m_cmbMeasureMode->addItem(tr("Metric"), kMetricMode);
        if (caps->supportCalibratedPixelMode)
            m_cmbMeasureMode->addItem(tr("Calibrated Pixel"), kCalibratedPixelMode);
    }
    m_bComplexFilter = complexFilter;
    // With a complex filter the area has a tab of its own, so it is not offered as a kind of size
    // as well.
    m_rdArea->setVisible(!complexFilter);

    // Removing and adding tabs can change the current page; the flag makes the tab slot ignore
    // that.
    m_bTabReady = false;
    // removeTab does not delete the page, so the pointers stay usable for addTab below. Taking
    // both pages out first keeps repeated calls from depending on the earlier state and fixes the
    // order as area, then ratio.
    for (QWidget* page : {m_areaFilterWidget, m_ratioFilterWidget}) {
        const int index = m_tabFilterWidget->indexOf(page);
        if (index >= 0)
            m_tabFilterWidget->removeTab(index);
    }
    if (complexFilter) {
        m_tabFilterWidget->addTab(m_areaFilterWidget, tr("Area"));
        m_tabFilterWidget->addTab(m_ratioFilterWidget, tr("Ratio"));
    }
    m_bTabReady = true;
}

// Changes the record only. Once the form is built, GetObjectFilter reads the controls over the
// record, so ShowObjectFilter has to be called in between or the new values are lost.
void QObjectFilterWidget::SetObjectFilter(tagObjectFilterInfo filter)
{
    m_stuObjectFilter = filter;
}

// Uses the item data, not the index, because modes the scene lacks leave no gap: with pixel and
// calibrated pixel only, index 1 carries mode 2.
int QObjectFilterWidget::CurrentMeasureMode() const
{
    if (!m_cmbMeasureMode || m_cmbMeasureMode->currentIndex() < 0)
        return kPixelMode;
    return m_cmbMeasureMode->currentData().toInt();
}

// Swaps the typed fields of metric mode with the draw and clear buttons of the other two. An
// unknown mode leaves everything as it is.
void QObjectFilterWidget::UpdateMeasureWidgets(int mode)
{
    if (mode != kPixelMode && mode != kMetricMode && mode != kCalibratedPixelMode)
        return;
    const bool metric = mode == kMetricMode;
    m_widMetricSize->setVisible(metric);
    m_widMetricArea->setVisible(metric);
    for (QPushButton* button : {m_btnDrawSize, m_btnClearSize, m_btnDrawArea, m_btnClearArea})
        button->setVisible(!metric);
}

// Copies the record onto the controls and rebuilds the shapes from it, ending on the size tab.
void QObjectFilterWidget::ShowObjectFilter()
{
    if (!m_pForm && !m_strFormPath.isEmpty()) {
        // Shown when the form is built.
        m_bShowPending = true;
        return;
    }
    if (!IsFormValid())
        return;
    const tagObjectFilterInfo& filter = m_stuObjectFilter;
    // Filling the controls must not start drawings or mode changes.
    const QSignalBlocker blockMode(m_cmbMeasureMode);
    const QSignalBlocker blockSize(m_ckSizeEnable);
    const QSignalBlocker blockArea(m_ckAreaEnable);
    const QSignalBlocker blockRatio(m_ckRatioEnable);

    // A mode the scene does not offer is not found and the box keeps its choice. From here on the
    // box's mode counts, not the record's.
    const int modeIndex = m_cmbMeasureMode->findData(int(filter.measureMode));
    if (modeIndex >= 0)
        m_cmbMeasureMode->setCurrentIndex(modeIndex);
    const int mode = CurrentMeasureMode();
    // Called by hand because the blocked box does not run its slot.
    UpdateMeasureWidgets(mode);
    const bool metric = mode == kMetricMode;

    m_shapeOperator.ClearShapes();

    // Size part.
    m_ckSizeEnable->setChecked(filter.bySize != 0);
    // The order matters: the position in this array is the filterType value, 0 for length, 1 for
    // area and 2 for width and height. GetObjectFilter uses the same numbers.
    QRadioButton* types[] = {m_rdLength, m_rdArea, m_rdWidthHeight};
    if (filter.filterType <= 2) {
        for (int i = 0; i < 3; ++i) {
            // The checked button of an exclusive group refuses setChecked(false), so exclusivity
            // is lifted while each button is set. A filterType above 2 leaves the buttons alone.
            types[i]->setAutoExclusive(false);
            types[i]->setChecked(i == filter.filterType);
            types[i]->setAutoExclusive(true);
        }
    }
    // Metric values are typed, not drawn: no rectangles then.
    m_shapes.SetRects(KapFilterShapes::SizePart, m_videoWidget_ObjFilter, metric ? 0 : filter.sizeBoxNum,
                      filter.sizeBoxes, filter.maxSize, filter.minSize);
    if (metric) {
        m_dspMaxWidth->setValue(filter.maxSize.width);
        m_dspMaxHeight->setValue(filter.maxSize.height);
        m_dspMinWidth->setValue(filter.minSize.width);
        m_dspMinHeight->setValue(filter.minSize.height);
    }

    if (m_bComplexFilter) {
        // Area part.
        m_ckAreaEnable->setChecked(filter.byArea != 0);
        m_shapes.SetRects(KapFilterShapes::AreaPart, m_videoWidget_ObjFilter, metric ? 0 : filter.areaBoxNum,
                          filter.areaBoxes, filter.maxAreaSize, filter.minAreaSize);
        if (metric) {
            m_dspMaxArea->setValue(filter.maxArea);
            m_dspMinArea->setValue(filter.minArea);
        }

        // Ratio part.
        m_ckRatioEnable->setChecked(filter.byRatio != 0);
        // The ratio takes the minimum before the maximum, while SetRects takes the maximum first.
        // Both have the same type, so the compiler does not notice a swap. The ratio is drawn in
        // metric mode too.
        m_shapes.SetRatio(m_videoWidget_ObjFilter, filter.ratioBoxNum, filter.ratioBoxes, filter.minRatioSize,
                          filter.maxRatioSize);
    }

    // The tab widget is not blocked: changing the page runs the tab slot, which shows the size
    // shapes. If the size page is already current no signal comes, so they are shown directly.
    if (m_tabFilterWidget->currentWidget() != m_sizeFilterWidget)
        m_tabFilterWidget->setCurrentWidget(m_sizeFilterWidget);
    else
        m_shapes.ShowPart(KapFilterShapes::SizePart);
    m_pLastTabPage = m_sizeFilterWidget;
}

// Reads the controls into the record, then copies the record out. A null argument only refreshes
// the record; without a usable form the record is returned as it was set.
void QObjectFilterWidget::GetObjectFilter(tagObjectFilterInfo* filter)
{
    tagObjectFilterInfo& f = m_stuObjectFilter;
    if (IsFormValid()) {
        const int mode = CurrentMeasureMode();
        const bool metric = mode == kMetricMode;
        f.measureModeValid = 1;
        f.measureMode = uint8_t(mode);

        // Size part.
        f.sizeValid = 1;
        f.bySize = m_ckSizeEnable->isChecked() ? 1 : 0;
        f.filterTypeValid = 1;
        // With no button checked the earlier filterType stays.
        if (m_rdLength->isChecked())
            f.filterType = 0;
        else if (m_rdArea->isChecked())
            f.filterType = 1;
        else if (m_rdWidthHeight->isChecked())
            f.filterType = 2;
        f.minSizeValid = 1;
        f.maxSizeValid = 1;
        if (metric) {
            // Typed sizes have no boxes, so boxes left from a drawn filter are wiped instead of
            // being returned beside the metric values.
            f.sizeBoxNum = 0;
            std::memset(f.sizeBoxes, 0, sizeof(f.sizeBoxes));
            f.maxSize = tagFilterSize{float(m_dspMaxWidth->value()), float(m_dspMaxHeight->value())};
            f.minSize = tagFilterSize{float(m_dspMinWidth->value()), float(m_dspMinHeight->value())};
        } else {
            m_shapes.ReadRects(KapFilterShapes::SizePart, m_videoWidget_ObjFilter, &f.sizeBoxNum, f.sizeBoxes,
                               &f.maxSize, &f.minSize);
        }

        // Area part.
        f.areaValid = f.minAreaValid = f.maxAreaValid = 1;
        f.minAreaSizeValid = f.maxAreaSizeValid = 1;
        f.byArea = m_ckAreaEnable->isChecked() ? 1 : 0;
        if (metric) {
            f.areaBoxNum = 0;
            std::memset(f.areaBoxes, 0, sizeof(f.areaBoxes));
            // In metric mode the area is typed as one number, so there is no width and height to
            // report.
            f.maxAreaSize = tagFilterSize{0.0f, 0.0f};
            f.minAreaSize = tagFilterSize{0.0f, 0.0f};
            f.maxArea = float(m_dspMaxArea->value());
            f.minArea = float(m_dspMinArea->value());
        } else {
            m_shapes.ReadRects(KapFilterShapes::AreaPart, m_videoWidget_ObjFilter, &f.areaBoxNum, f.areaBoxes,
                               &f.maxAreaSize, &f.minAreaSize);
            // Drawn areas are derived from the rectangles: a maximum of 40 by 30 gives 1200.
            f.maxArea = f.maxAreaSize.width * f.maxAreaSize.height;
            f.minArea = f.minAreaSize.width * f.minAreaSize.height;
        }

        ReadRatioPart(f);
    }
    if (filter)
        *filter = f;
}

// Writes an empty ratio first, with its valid flags set, so that returning early when there is no
// shape leaves zeros and not the values of an earlier filter.
void QObjectFilterWidget::ReadRatioPart(tagObjectFilterInfo& f) const
{
    f.ratioValid = f.minRatioValid = f.maxRatioValid = 1;
    f.minRatioSizeValid = f.maxRatioSizeValid = 1;
    f.byRatio = m_ckRatioEnable->isChecked() ? 1 : 0;
    f.ratioBoxNum = 0;
    std::memset(f.ratioBoxes, 0, sizeof(f.ratioBoxes));
    f.minRatioSize = tagFilterSize{0.0f, 0.0f};
    f.maxRatioSize = tagFilterSize{0.0f, 0.0f};
    f.minRatio = 0.0;
    f.maxRatio = 0.0;
    if (!m_shapes.ReadRatio(m_videoWidget_ObjFilter, &f.ratioBoxes[0].center, &f.minRatioSize, &f.maxRatioSize))
        return;
    f.ratioBoxNum = 1;
    // Ratio is width over height: 30 by 60 gives 0.5. A height of zero would divide by zero, so
    // the ratio then stays 0.
    if (f.minRatioSize.height != 0.0f)
        f.minRatio = double(f.minRatioSize.width) / double(f.minRatioSize.height);
    if (f.maxRatioSize.height != 0.0f)
        f.maxRatio = double(f.maxRatioSize.width) / double(f.maxRatioSize.height);
    f.ratioBoxes[0].scale = 1.0f;
}

// Tests the controls and shapes, not the record, which is why the form has to exist first. A form
// that cannot be built fails without a message. In pixel mode an unfinished drawing is the sole
// reason for refusal.
bool QObjectFilterWidget::CheckObjectFilter()
{
    // The filter set is checked as the form shows it, shown or not yet.
    if (!EnsureForm())
        return false;
    if (m_shapeOperator.IsCurShapeDrawing() || m_shapeOperator.HasDrawingShape()) {
        ShowMessageBox(KapMessageWarning,
                       m_bRuleDetail ? tr("Please complete custom object filter drawing!")
                                     : tr("Please complete object filter drawing!"),
                       nullptr);
        return false;
    }
    const int mode = CurrentMeasureMode();
    if (mode == kCalibratedPixelMode) {
        // A part counts only while it is ticked; fewer than two rectangles are refused, so one
        // rectangle is not enough in this mode.
        if (m_ckSizeEnable->isChecked() && m_shapes.Rects(KapFilterShapes::SizePart).size() < 2) {
            ShowMessageBox(KapMessageWarning, tr("Please draw 2~3 filter shape in size!"), nullptr);
            return false;
        }
        if (m_ckAreaEnable->isChecked() && m_shapes.Rects(KapFilterShapes::AreaPart).size() < 2) {
            ShowMessageBox(KapMessageWarning, tr("Please draw 2~3 filter shape in area!"), nullptr);
            return false;
        }
    } else if (mode == kMetricMode) {
        // The maximum must be strictly larger: 2.00 against 2.00 is refused. Two fields both
        // clamped to the lower limit fail in the same way.
        if (m_ckSizeEnable->isChecked() && m_dspMaxHeight->value() <= m_dspMinHeight->value()) {
            ShowMessageBox(KapMessageWarning, tr("Max height must more than min height!"), nullptr);
            return false;
        }
        if (m_ckSizeEnable->isChecked() && m_dspMaxWidth->value() <= m_dspMinWidth->value()) {
            ShowMessageBox(KapMessageWarning, tr("Max width must more than min width!"), nullptr);
            return false;
        }
        if (m_ckAreaEnable->isChecked() && m_dspMaxArea->value() <= m_dspMinArea->value()) {
            ShowMessageBox(KapMessageWarning, tr("Max area must more than min area!"), nullptr);
            return false;
        }
    }
    return true;
}

// Compares page pointers because the area and ratio tabs come and go, so a tab index does not name
// a part reliably.
KapFilterShapes::Part QObjectFilterWidget::PartOf(const QWidget* page) const
{
    if (page == m_sizeFilterWidget)
        return KapFilterShapes::SizePart;
    if (page == m_areaFilterWidget)
        return KapFilterShapes::AreaPart;
    if (page == m_ratioFilterWidget)
        return KapFilterShapes::RatioPart;
    return KapFilterShapes::NoPart;
}

// Starts a drawing for one part. The ratio does not depend on the measure mode, so it is handled
// before the mode is asked for.
void QObjectFilterWidget::DrawPart(KapFilterShapes::Part part)
{
    if (!IsFormValid())
        return;
    if (part == KapFilterShapes::RatioPart) {
        m_shapes.DrawRatio();
        return;
    }
    // Metric values are typed: nothing to draw.
    const int mode = CurrentMeasureMode();
    // The flag tells DrawRects whether this is calibrated pixel mode, the one in which
    // CheckObjectFilter wants at least two rectangles.
    if (mode == kPixelMode || mode == kCalibratedPixelMode)
        m_shapes.DrawRects(part, mode == kCalibratedPixelMode);
}

void QObjectFilterWidget::ClearPart(KapFilterShapes::Part part, const QCheckBox* enable)
{
    if (!IsFormValid())
        return;
    m_shapes.Clear(part);
    // A part still checked is drawn anew at once.
    if (enable->isChecked())
        DrawPart(part);
}

// Ticking starts a drawing only if the part has no shapes, so ticking it again keeps what is
// there. Unticking removes no more than an unfinished shape.
void QObjectFilterWidget::PartEnabled(KapFilterShapes::Part part, int state)
{
    if (state != Qt::Checked)
        m_shapes.DropUnfinished(part);
    else if (m_shapes.IsEmpty(part))
        DrawPart(part);
}

void QObjectFilterWidget::on_m_btnDrawSize_clicked()
{
    DrawPart(KapFilterShapes::SizePart);
}

void QObjectFilterWidget::on_m_btnDrawArea_clicked()
{
    DrawPart(KapFilterShapes::AreaPart);
}

void QObjectFilterWidget::on_m_btnDrawRatio_clicked()
{
    DrawPart(KapFilterShapes::RatioPart);
}

void QObjectFilterWidget::on_m_btnClearSize_clicked()
{
    ClearPart(KapFilterShapes::SizePart, m_ckSizeEnable);
}

void QObjectFilterWidget::on_m_btnClearArea_clicked()
{
    ClearPart(KapFilterShapes::AreaPart, m_ckAreaEnable);
}

void QObjectFilterWidget::on_m_btnClearRatio_clicked()
{
    ClearPart(KapFilterShapes::RatioPart, m_ckRatioEnable);
}

void QObjectFilterWidget::on_m_ckSizeEnable_stateChanged(int state)
{
    PartEnabled(KapFilterShapes::SizePart, state);
}

void QObjectFilterWidget::on_m_ckAreaEnable_stateChanged(int state)
{
    PartEnabled(KapFilterShapes::AreaPart, state);
}

void QObjectFilterWidget::on_m_ckRatioEnable_stateChanged(int state)
{
    PartEnabled(KapFilterShapes::RatioPart, state);
}

void QObjectFilterWidget::on_m_tabFilterWidget_currentChanged(int index)
{
    // The flag is down while InitMeasureMode rebuilds the tabs and while this slot moves the page
    // back itself.
    if (!m_bTabReady || !IsValid())
        return;
    QWidget* page = m_tabFilterWidget->widget(index);
    // The signal arrives after the page has changed, so the change can only be undone. Without the
    // flag, setCurrentWidget would enter this slot again during the same drawing and the message
    // would appear twice.
    if (m_shapeOperator.IsCurShapeDrawing()) {
        // Snap back to the page whose shape is being drawn.
        m_bTabReady = false;
        if (m_pLastTabPage && m_tabFilterWidget->indexOf(m_pLastTabPage) >= 0)
            m_tabFilterWidget->setCurrentWidget(m_pLastTabPage);
        m_bTabReady = true;
        ShowMessageBox(KapMessageWarning, tr("Please complete drawing!"), nullptr);
        return;
    }
    m_shapes.ShowPart(PartOf(page));
    m_pLastTabPage = page;
}

void QObjectFilterWidget::on_m_cmbMeasureMode_currentIndexChanged(int index)
{
    if (!IsFormValid())
        return;
    // An emptied box reports index -1, which counts as pixel mode like in CurrentMeasureMode.
    const int mode = index >= 0 ? m_cmbMeasureMode->itemData(index).toInt() : kPixelMode;
    UpdateMeasureWidgets(mode);
    // Choosing the mode already recorded keeps the filter. Going from pixel to metric and back
    // does not restore it, since each step clears the record.
    if (mode == m_stuObjectFilter.measureMode)
        return;
    // A new measure mode discards everything drawn or typed.
    tagObjectFilterInfo& f = m_stuObjectFilter;
    // The new mode must be in the record before ShowObjectFilter runs, because that selects the
    // box entry from the record and would otherwise jump back to the old mode.
    f.measureMode = uint8_t(mode);
    f.bySize = 0;
    f.filterType = 0;
    f.sizeBoxNum = 0;
    std::memset(f.sizeBoxes, 0, sizeof(f.sizeBoxes));
    f.minSize = f.maxSize = tagFilterSize{0.0f, 0.0f};
    f.byArea = 0;
    f.areaBoxNum = 0;
    std::memset(f.areaBoxes, 0, sizeof(f.areaBoxes));
    f.minAreaSize = f.maxAreaSize = tagFilterSize{0.0f, 0.0f};
    f.minArea = f.maxArea = 0.0f;
    f.byRatio = 0;
    f.ratioBoxNum = 0;
    std::memset(f.ratioBoxes, 0, sizeof(f.ratioBoxes));
    f.minRatioSize = f.maxRatioSize = tagFilterSize{0.0f, 0.0f};
    f.minRatio = f.maxRatio = 0.0;
    // Puts the emptied record on the controls and clears the shapes. It blocks the mode box, so
    // this slot is not entered again.
    ShowObjectFilter();
}

// Runs on clicks, not on setChecked, so SetRuleDetail does not trigger it. The filter is not
// checked here, as it is being given up for the global one.
void QObjectFilterWidget::on_m_rdGlobal_clicked()
{
    if (m_shapeOperator.IsCurShapeDrawing()) {
        ShowMessageBox(KapMessageWarning, tr("Please complete drawing!"), nullptr);
        return;
    }
    emit BackControlClicked(false);
    if (m_tabFilterWidget)
        m_tabFilterWidget->setCurrentWidget(m_sizeFilterWidget);
}

bool QObjectFilterWidget::IsTitleHit(const QPoint& pos) const
{
    if (!m_labObjTitle)
        return false;
    // The label's corner is mapped into this widget's coordinates, the ones mouse events arrive in
    // here, because the label lies inside the nested form.
    return QRect(m_labObjTitle->mapTo(this, QPoint(0, 0)), m_labObjTitle->size()).contains(pos);
}

void QObjectFilterWidget::mousePressEvent(QMouseEvent* event)
{
    // Only the rule look treats the title as a way back; in the global look it is plain text.
    if (m_bRuleDetail && event->button() == Qt::LeftButton && IsTitleHit(event->position().toPoint()))
        m_bTitlePressed = true;
    QWidget::mousePressEvent(event);
}

void QObjectFilterWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bTitlePressed && event->button() == Qt::LeftButton
        && IsTitleHit(event->position().toPoint())) {
        if (m_shapeOperator.IsCurShapeDrawing()) {
            ShowMessageBox(KapMessageWarning, tr("Please complete drawing!"), nullptr);
        } else if (CheckObjectFilter()) {
            m_bTitlePressed = false;
            emit BackControlClicked(true);
            m_tabFilterWidget->setCurrentWidget(m_sizeFilterWidget);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// Static forwarder, so ratio shapes can be made without an editor. As in SetRatio, the minimum
// comes before the maximum.
QShapeRatio* QObjectFilterWidget::CreateRatioShape(QDrawWidget* view, const tagDevicePoint* centre,
                                                   const tagFilterSize* minSize,
                                                   const tagFilterSize* maxSize)
{
    return KapFilterShapes::CreateRatioShape(view, centre, minSize, maxSize);
}

void QObjectFilterWidget::ReadRatioShape(QDrawWidget* view, QShapeRatio* shape, tagDevicePoint* centre,
                                         tagFilterSize* minSize, tagFilterSize* maxSize)
{
    KapFilterShapes::ReadRatioShape(view, shape, centre, minSize, maxSize);
}
