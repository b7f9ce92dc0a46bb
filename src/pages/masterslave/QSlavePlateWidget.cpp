/*
 * Edits the detect region of module 0 and the plate hint of the global record, on a form that may
 * be built after the page itself. An early video view can be registered before that and is then
 * taken over by the form. m_pDetect is the one region shape, null when there is none, and
 * m_opDetect holds it while shown. ShowConfig and PackPlateHint have the form built through
 * EnsureForm, while PackModuleRecord does nothing without a valid form.
 */
#include "QSlavePlateWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapPlateHints.h"
#include "KapRecordText.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QShapeRegion.h"

#include <QComboBox>
#include <algorithm>

QSlavePlateWidget::QSlavePlateWidget(QWidget* parent) : KapLateFormPage(parent) {}

QSlavePlateWidget::~QSlavePlateWidget()
{
    ClearConfigShow();
    // An early view not in a form goes before the shape operator it draws.
    DropEarlyViews();
}

void QSlavePlateWidget::MakeEarlyViews()
{
    // The page's slave video takes the view before the form is built.
    m_videoWidget_Detect = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Detect");
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_earlyViews = {m_videoWidget_Detect};
}

bool QSlavePlateWidget::LoadSubPageUi(const QString& uiFile, const QString& styleSheet)
{
    // The region shape was created on the old form's view, so it goes before that view does.
    if (m_pForm) {
        ClearConfigShow();
        delete m_pForm;
        m_pForm = nullptr;
    }
    // The early view, if any, takes the place of the form's own.
    const bool built = BuildLateForm(uiFile);
    if (m_pForm)
        PlaceForm(this, m_pForm);
    if (!built)
        return false;
    // The view belongs to the form now and must not count as early when the destructor calls
    // DropEarlyViews.
    m_earlyViews.clear();
    const auto find = FormChildFinder(m_pForm);
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_cmbPlateHints, "m_cmbPlateHints");
    if (!IsFormValid())
        return false;
    // Needed again because the view found may be the form's own and not the early one.
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    QMetaObject::connectSlotsByName(this);
    SetPlainListViewWhenOpened(m_cmbPlateHints);
    FillPlateHints(m_cmbPlateHints);
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    return true;
}

QWidget* QSlavePlateWidget::MessageParent()
{
    return parentWidget() ? parentWidget() : this;
}

void QSlavePlateWidget::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    if (video && CheckUiValid())
        video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
}

void QSlavePlateWidget::StartVideos()
{
    if (m_pVideo && CheckUiValid())
        m_pVideo->ShowOnlyWindow(m_videoWidget_Detect);
}

void QSlavePlateWidget::ClearConfigShow()
{
    // The operator lets go of the shape first; otherwise it would keep a pointer to a deleted one.
    m_opDetect.ClearShapes();
    delete m_pDetect;
    m_pDetect = nullptr;
}

void QSlavePlateWidget::AddDetectRegion(const tagDevicePoint* points, int count)
{
    // Keeps a count from the record within the point array: -1 becomes 0, and anything larger
    // becomes KAP_MAX_SHAPE_POINTS.
    const int n = std::clamp(count, 0, KAP_MAX_SHAPE_POINTS);
    m_pDetect = CreateRegionShape(m_videoWidget_Detect, points, n);
    m_pDetect->SetSourcePoints(points, n);
    // A region needs at least three corners, so a capability of 0 still allows 3, as does having
    // no capabilities.
    m_pDetect->SetMaxPointNum(std::clamp(m_pCaps ? int(m_pCaps->maxRegionPoints) : 3, 3, KAP_MAX_SHAPE_POINTS));
    m_pDetect->SetName(tr("Detect Region"));
    m_opDetect.AddShape(m_pDetect);
}

void QSlavePlateWidget::ShowConfig()
{
    if (!EnsureForm() || !m_pGlobal || !m_pModule)
        return;
    // A stored hint the list does not hold leaves no item current: it is written back as it came.
    ShowPlateHint(m_cmbPlateHints, m_pGlobal->plateHints[0], m_pGlobal->plateHintNum);
    ClearConfigShow();
    if (m_pModule->moduleNum < 1)
        return;
    const tagModuleInfo& module = m_pModule->modules[0];
    AddDetectRegion(module.detectRegion, module.detectRegionPointNum);
    m_opDetect.SetCurShape(m_pDetect);
}

bool QSlavePlateWidget::CheckConfig()
{
    // Covers a drawing in progress on the current shape as well as on another one.
    if (!m_opDetect.IsCurShapeDrawing() && !m_opDetect.HasDrawingShape())
        return true;
    ShowMessageBox(KapMessageWarning, tr("Please complete detection drawing!"), MessageParent());
    return false;
}

void QSlavePlateWidget::PackPlateHint(AnalyseGlobalRecord* global)
{
    // The null test comes first, so a call without a record does not build the form.
    if (!global || !EnsureForm())
        return;
    KapRecordText::copyText(QStringLiteral("Traffic"), global->sceneName, KAP_RULE_NAME_LEN);
    ::PackPlateHint(m_cmbPlateHints, global->plateHints[0], KAP_PLATE_HINT_LEN, &global->plateHintNum);
}

void QSlavePlateWidget::PackModuleRecord(AnalyseModuleRecord* module)
{
    // Does not build the form: if it was never built, nothing was edited and the module stays as
    // loaded.
    if (!module || !CheckUiValid())
        return;
    module->moduleNum = std::max(int(module->moduleNum), 1);
    tagModuleInfo& first = module->modules[0];
    // Stays 0 without a region, so the steps below clear the stored points and a deleted region is
    // written as empty.
    int n = 0;
    // The source points are preferred, which returns the device's own coordinates; the view is
    // read only when the shape cannot supply them.
    if (m_pDetect && !m_pDetect->GetSourcePoints(first.detectRegion, &n, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(m_videoWidget_Detect, m_pDetect, first.detectRegion, &n, KAP_MAX_SHAPE_POINTS);
    // Zeroes the unused tail: with 4 points, entries from index 4 on lose what an earlier, longer
    // region left there.
    std::fill(first.detectRegion + n, first.detectRegion + KAP_MAX_SHAPE_POINTS, tagDevicePoint{});
    first.detectRegionPointNum = n;
}

void QSlavePlateWidget::on_m_btnAddDetect_clicked()
{
    // Allows one region at a time, and no second start while a drawing is running.
    if (m_pDetect || m_opDetect.IsCurShapeDrawing())
        return;
    AddDetectRegion(nullptr, 0);
    m_opDetect.StartDrawShape(m_pDetect);
}

void QSlavePlateWidget::on_m_btnRedrawDetect_clicked()
{
    if (m_pDetect)
        m_opDetect.StartDrawShape(m_pDetect);
}

void QSlavePlateWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetect)
        return;
    // The editor deletes a shape it removes.
    if (!m_opDetect.RemoveShape(m_pDetect))
        delete m_pDetect;
    // Must be null again, or the add button would refuse a new region.
    m_pDetect = nullptr;
}
