/*
 * Edits one lane record through a loaded form: ShowLaneParam() fills the controls,
 * CheckLaneParam() tests them and SaveLaneParam() writes them back. SetViewStyle() must come
 * first, since it finds the widgets and fills their choices. SetLaneCaps() followed by
 * UpdateLaneWidgets() decides which parts are visible, and the check tests only visible parts. The
 * lane and its siblings are borrowed pointers that must stay valid meanwhile. Lane numbers count
 * from 0 in the record and from 1 on screen.
 */
#include "QLaneParamConfigWidget.h"

#include "KapComboPopup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <iterator>

#include "KapEditorForm.h"
#include "KapMessage.h"
#include "QCheckComboBox.h"
#include "QIShapeBase.h"
#include "QKapPageServices.h"
#include "RuleRecords.h"

namespace {

// Keys of the allowed directions, in the order of the direction box.
const char* const kDirectionKeys[] = {
    QT_TRANSLATE_NOOP("QLaneParamConfigWidget", "Straight"),
    QT_TRANSLATE_NOOP("QLaneParamConfigWidget", "TurnLeft"),
    QT_TRANSLATE_NOOP("QLaneParamConfigWidget", "TurnRight"),
    QT_TRANSLATE_NOOP("QLaneParamConfigWidget", "U-Turn"),
};

// Line types and directions are edited only for junction lanes.
bool IsJunctionLaneScene(const tagSceneCaps& caps)
{
    // The comparison is bounded by the size of the field, which works only while trafficSceneType
    // is a char array and not a pointer.
    return caps.laneDetailMode == 1
        && qstrncmp(caps.trafficSceneType, "Junction", sizeof(caps.trafficSceneType)) == 0;
}

void FillLineTypes(QComboBox* combo)
{
    SetPlainListViewWhenOpened(combo);
    combo->clear();
    // The constants are stored as item data, and the show and save go by that data, so the order
    // and the translated texts may change freely.
    combo->addItem(QLaneParamConfigWidget::tr("White Solid Line"), KapLaneLineWhiteSolid);
    combo->addItem(QLaneParamConfigWidget::tr("White Dotted Line"), KapLaneLineWhiteDotted);
    combo->addItem(QLaneParamConfigWidget::tr("Yellow Line"), KapLaneLineYellow);
}

} // namespace

QLaneParamConfigWidget::QLaneParamConfigWidget(QWidget* parent)
    : QWidget(parent)
{
}

QLaneParamConfigWidget::~QLaneParamConfigWidget() = default;

// If the form lacks a widget, the choices are not filled and the style sheet is not applied.
void QLaneParamConfigWidget::SetViewStyle(QString stylePath, QString styleSheet)
{
    if (!InitUI(stylePath))
        return;
    InitLaneWidgets();
    setStyleSheet(styleSheet);
}

bool QLaneParamConfigWidget::InitUI(QString stylePath)
{
    // Without a form the widgets are not found: the editor is not valid.
    ReplaceEditorForm(this, m_pForm, stylePath, QStringLiteral("QLaneParamConfigWidget.ui"));
    // The lookups go by object name, so a widget renamed in the form comes back null and makes the
    // whole editor invalid.
    m_widLaneNumber = findChild<QWidget*>("m_widLaneNumber");
    m_spLaneNumber = findChild<QSpinBox*>("m_spLaneNumber");
    m_widLaneLineType = findChild<QWidget*>("m_widLaneLineType");
    m_cmbLeftLineType = findChild<QComboBox*>("m_cmbLeftLineType");
    m_cmbRightLineType = findChild<QComboBox*>("m_cmbRightLineType");
    m_widDirection = findChild<QWidget*>("m_widDirection");
    m_cmbDirection = findChild<QCheckComboBox*>("m_cmbDirection");
    m_widDriveDirection = findChild<QWidget*>("m_widDriveDirection");
    m_cmbDriveDirection = findChild<QComboBox*>("m_cmbDriveDirection");
    m_edtUpGoing = findChild<QLineEdit*>("m_edtUpGoing");
    m_edtDownGoing = findChild<QLineEdit*>("m_edtDownGoing");

    if (!IsValid())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QLaneParamConfigWidget::IsValid() const
{
    return m_pForm && m_widLaneNumber && m_spLaneNumber && m_widLaneLineType && m_cmbLeftLineType
        && m_cmbRightLineType && m_widDirection && m_cmbDirection && m_widDriveDirection
        && m_cmbDriveDirection && m_edtUpGoing && m_edtDownGoing;
}

void QLaneParamConfigWidget::InitLaneWidgets()
{
    if (!IsValid())
        return;
    m_spLaneNumber->setRange(1, 8);

    FillLineTypes(m_cmbLeftLineType);
    FillLineTypes(m_cmbRightLineType);

    // Emptied first, so that a repeated call does not double the entries.
    m_cmbDirection->Clear();
    // The user sees the translated text while the untranslated key is the item data. The record
    // therefore holds the same keys in every language.
    for (const char* key : kDirectionKeys)
        m_cmbDirection->AddItem(tr(key), false, QString::fromLatin1(key));

    SetPlainListViewWhenOpened(m_cmbDriveDirection);
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), KapLaneApproach);
    m_cmbDriveDirection->addItem(tr("Leave"), KapLaneLeave);

    // Letters, digits and underscore (any script), one to seven of them.
    const QRegularExpression name(QStringLiteral("[\\w]+"),
                                  QRegularExpression::UseUnicodePropertiesOption);
    for (QLineEdit* edit : {m_edtUpGoing, m_edtDownGoing}) {
        // The edit is the validator's parent and deletes it.
        edit->setValidator(new QRegularExpressionValidator(name, edit));
        // The pattern has no upper bound; the limit of seven characters comes from here.
        edit->setMaxLength(7);
    }
}

// Only stores the pointer; the widgets follow at the next UpdateLaneWidgets().
void QLaneParamConfigWidget::SetLaneCaps(void* /*reserved*/, const tagSceneCaps* caps)
{
    m_pAnalyseCaps = caps;
}

void QLaneParamConfigWidget::UpdateLaneWidgets()
{
    if (!IsValid())
        return;
    // Line types and directions only mean something at a junction.
    const bool junction = m_pAnalyseCaps && IsJunctionLaneScene(*m_pAnalyseCaps);
    // Without caps the scene counts as no junction, which leaves just the lane number and the
    // drive direction besides the parts not switched here.
    m_widLaneNumber->setVisible(true);
    m_widLaneLineType->setVisible(junction);
    m_widDirection->setVisible(junction);
    m_widDriveDirection->setVisible(true);
}

void QLaneParamConfigWidget::SetLaneParam(tagLaneParam* lane)
{
    m_pLaneParam = lane;
}

// The lanes whose numbers CheckLaneParam() compares with. The edited lane may be among them, as it
// is skipped there.
void QLaneParamConfigWidget::SetLaneList(QList<tagLaneParam*> lanes)
{
    m_lstLaneParams = lanes;
}

// Fills hidden controls too, because SaveLaneParam() reads all of them.
void QLaneParamConfigWidget::ShowLaneParam()
{
    if (!IsValid() || !m_pLaneParam)
        return;
    const tagLaneParam& lane = *m_pLaneParam;
    // A stored 0 is shown as 1. The spin box limits the value to its range, so a stored 9 would
    // appear as 8.
    m_spLaneNumber->setValue(lane.nLaneNumber + 1);
    SetComboCurrentData(m_cmbLeftLineType, lane.nLeftLineType);
    SetComboCurrentData(m_cmbRightLineType, lane.nRightLineType);
    SetComboCurrentData(m_cmbDriveDirection, lane.nDriveDirection);
    for (int i = 0; i < int(std::size(kDirectionKeys)); ++i)
        m_cmbDirection->SetItemChecked(i, lane.lstDirections.contains(QLatin1String(kDirectionKeys[i])));
    m_edtUpGoing->setText(lane.strUpGoing);
    m_edtDownGoing->setText(lane.strDownGoing);
}

// Changes nothing in the record; it warns about the first problem found and returns false, so the
// caller can keep the dialog open.
bool QLaneParamConfigWidget::CheckLaneParam()
{
    if (!IsValid())
        return false;
    // Visible here means "not hidden by UpdateLaneWidgets", also while the
    // dialog itself is not on screen.
    if (m_widLaneNumber->isVisibleTo(this)) {
        // A shown 3 is compared as 2, the form the records use.
        const int number = m_spLaneNumber->value() - 1;
        for (const tagLaneParam* other : std::as_const(m_lstLaneParams)) {
            // The edited lane is excluded by address, so keeping its own number is no duplicate;
            // null entries are passed over.
            if (other && other != m_pLaneParam && other->nLaneNumber == number) {
                ShowMessageBox(KapMessageWarning, tr("Lane number already exists!"), parentWidget());
                return false;
            }
        }
    }
    // Outside a junction the direction box is hidden and an empty choice is accepted.
    if (m_widDirection->isVisibleTo(this) && m_cmbDirection->GetCheckedItemData().isEmpty()) {
        ShowMessageBox(KapMessageWarning, tr("Lane direction can't be empty!"), parentWidget());
        return false;
    }
    return true;
}

// Does no checking of its own, so CheckLaneParam() has to pass first. ShowLaneParam() must have
// run for this lane as well, or hidden controls would write values left from another one.
void QLaneParamConfigWidget::SaveLaneParam()
{
    if (!IsValid() || !m_pLaneParam)
        return;
    tagLaneParam& lane = *m_pLaneParam;
    lane.nLaneNumber = m_spLaneNumber->value() - 1;
    // A lane may have no shape yet. The name uses the number on screen, so nLaneNumber 2 gives
    // "Lane3".
    if (lane.pLaneShape)
        lane.pLaneShape->SetName(tr("Lane%1").arg(m_spLaneNumber->value()));
    GetComboCurrentData(m_cmbLeftLineType, &lane.nLeftLineType);
    GetComboCurrentData(m_cmbRightLineType, &lane.nRightLineType);
    GetComboCurrentData(m_cmbDriveDirection, &lane.nDriveDirection);
    // The list is rebuilt from the checked entries, so it has to be emptied first or each save
    // would append the keys again.
    lane.lstDirections.clear();
    for (const QVariant& key : m_cmbDirection->GetCheckedItemData())
        lane.lstDirections.append(key.toString());
    lane.strUpGoing = m_edtUpGoing->text();
    lane.strDownGoing = m_edtDownGoing->text();
}
