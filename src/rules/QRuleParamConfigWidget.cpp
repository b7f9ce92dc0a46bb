/*
 * Edits the parameters of one rule with a fixed set of rows, of which a table lookup by rule type,
 * configuration type and scene picks those that apply. The setters only store their input.
 * InitRuleParamUI then fills the lists from the capabilities and shows the rows, LoadRuleParam
 * copies the rule record into the controls, and SaveRuleParam writes the controls back into the
 * same record. What loading a list returns is kept per field and handed to the save of that list,
 * so a load must come before each save.
 */
#include "QRuleParamConfigWidget.h"

#include "KapMessage.h"
#include "KapRuleParamLists.h"
#include "KapRuleParamRows.h"
#include "QKapPageServices.h"

#include "ui_QRuleParamConfigWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QListWidgetItem>
#include <QSlider>
#include <QSpinBox>

using namespace KapRuleParamLists;
using namespace KapRuleParamRows;

QRuleParamConfigWidget::QRuleParamConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RuleParamForm>())
{
    // setupUi also connects the on_<object>_<signal> slots by name.
    m_ui->setupUi(this);

    // The result is indexed by row number. Within a row, index 1 is the control and index 2 the
    // unit label. A name whose widget is not found still adds a null, so the later positions hold,
    // whereas a null name adds nothing.
    for (const RowForm& form : kRowForms) {
        QList<QWidget*> lstWidgets;
        for (const char* pName : form.widgets)
            if (pName)
                lstWidgets.append(findChild<QWidget*>(QLatin1String(pName)));
        m_lstRowWidgets.append(lstWidgets);
    }
    m_lstRowShown = QList<bool>(RowCount, false);
    for (int nRow = 0; nRow < RowCount; ++nRow)
        if (kRowForms[nRow].nMin != 0 || kRowForms[nRow].nMax != 0)
            SetRange(nRow, kRowForms[nRow].nMin, kRowForms[nRow].nMax);

    AddComboItems(m_ui->m_cmbTriggerPos, {{tr("Center"), 0}, {tr("LeftCenter"), 1}, {tr("TopCenter"), 2},
                                         {tr("RightCenter"), 3}, {tr("BottomCenter"), 4}});
    AddComboItems(m_ui->m_cmbLineDirection, {{tr("A->B"), 0}, {tr("A<-B"), 1}, {tr("A<-->B"), 2}});
    AddComboItems(m_ui->m_cmbRegionDirection, {{tr("Enter"), 0}, {tr("Leave"), 1}, {tr("Both"), 2}});
    // The codes start at 1 here, so item 0 holds code 1. Loading and saving go by the item data,
    // not by the index.
    AddComboItems(m_ui->m_cmbDetectMode, {{tr("By Video"), 1}, {tr("By Audio"), 2}, {tr("By Both"), 3}});
    AddComboItems(m_ui->m_cmbBedSide, {{tr("Left Bed"), 1}, {tr("Right Bed"), 2}});

    m_ui->m_listTriggerModeWidget->clear();
    m_ui->m_listTriggerModeWidget->addItem(NewCheckItem(tr("No Person"), 1));
    m_ui->m_listTriggerModeWidget->addItem(NewCheckItem(tr("Leave Position"), 2));
    m_ui->m_listTriggerModeWidget->addItem(NewCheckItem(tr("Static"), 3));

    // The fixed-size constraint ties the widget to its size hint, so it shrinks and grows as rows
    // are hidden and shown.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (m_ui->m_stackedRuleParamWidget->layout())
        m_ui->m_stackedRuleParamWidget->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QRuleParamConfigWidget::~QRuleParamConfigWidget() = default;

void QRuleParamConfigWidget::SetKapConfigType(int nType)
{
    m_nKapConfigType = nType;
}

// pCaps must point to a tagSceneCaps. Only the pointer is kept, and it is read again on every
// init, load and save, so the record must stay valid that long.
void QRuleParamConfigWidget::SetAnalyseCaps(void* pCaps)
{
    m_pSceneCaps = static_cast<tagSceneCaps*>(pCaps);
}

void QRuleParamConfigWidget::SetRuleParamInfo(int nCapsIndex, qulonglong nRuleType, qint64 ruleRecord)
{
    m_nCapsRuleIndex = nCapsIndex;
    m_nRuleType = nRuleType;
    m_pRuleRecord = ruleRecord;
}

bool QRuleParamConfigWidget::HasRuleParam() const
{
    return m_bHasParam;
}

// Gives null when the row has no control; the callers pass the result through qobject_cast, which
// accepts null.
QWidget* QRuleParamConfigWidget::RowControl(int nRow) const
{
    return m_lstRowWidgets.at(nRow).value(1);
}

// The state is stored as well because a widget's own isVisible() is also false while a parent is
// hidden, for example on another tab.
void QRuleParamConfigWidget::ShowRow(int nRow, bool bShow)
{
    m_lstRowShown[nRow] = bShow;
    for (QWidget* p : m_lstRowWidgets.at(nRow))
        if (p)
            p->setVisible(bShow);
}

bool QRuleParamConfigWidget::IsRowShown(int nRow) const
{
    return m_lstRowShown.at(nRow);
}

void QRuleParamConfigWidget::HideAllRows()
{
    for (int nRow = 0; nRow < RowCount; ++nRow)
        ShowRow(nRow, false);
}

// Sets the range of a row's control, and the unit label to the translated
// unit followed by the range.
void QRuleParamConfigWidget::SetRange(int nRow, int nMin, int nMax)
{
    QWidget* pControl = RowControl(nRow);
    if (auto* pSpin = qobject_cast<QSpinBox*>(pControl))
        pSpin->setRange(nMin, nMax);
    else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pControl))
        pSlider->setRange(nMin, nMax);
    // A row without a unit keeps its label text. With the unit "s" and a range of 1 to 300, the
    // label reads "s(1-300)" if "s" has no translation.
    const char* pUnit = kRowForms[nRow].unit;
    auto* pLabel = qobject_cast<QLabel*>(m_lstRowWidgets.at(nRow).value(2));
    if (pUnit && pLabel)
        pLabel->setText(tr(pUnit) + QStringLiteral("(%1-%2)").arg(nMin).arg(nMax));
}

const tagRuleCaps* QRuleParamConfigWidget::CurrentCaps() const
{
    if (!m_pSceneCaps || m_nCapsRuleIndex < 0 || m_nCapsRuleIndex >= KAP_MAX_RULE_CAPS)
        return nullptr;
    return &m_pSceneCaps->ruleCaps[m_nCapsRuleIndex];
}

// Turns the integer from SetRuleParamInfo back into a pointer; 0 becomes null, on which
// LoadRuleParam and SaveRuleParam do nothing.
tagRuleRecord* QRuleParamConfigWidget::RuleRecord() const
{
    return reinterpret_cast<tagRuleRecord*>(static_cast<quintptr>(m_pRuleRecord));
}

bool QRuleParamConfigWidget::IsAtmScene() const
{
    return m_pSceneCaps && NameText(m_pSceneCaps->sceneName) == QLatin1String("ATM");
}

// Does nothing for a row whose control is not a list. Speed types and abnormal types both come
// from caps.detectTypes and differ only in their key table.
void QRuleParamConfigWidget::FillList(int nRow, int nField, const tagRuleCaps& caps)
{
    auto* pList = qobject_cast<QListWidget*>(RowControl(nRow));
    if (!pList)
        return;
    switch (nField) {
    case FieldObjects:
        FillNameList(pList, caps.objectTypes, caps.objectTypeNum, KAP_MAX_OBJECT_TYPES, ObjectKeys(),
                     true);
        break;
    case FieldFaces:
        FillNameList(pList, caps.faceTypes, caps.faceTypeNum, KAP_MAX_FACE_TYPES, FaceKeys(), false);
        break;
    case FieldActions:
        FillCodeList(pList, caps.actions, caps.actionNum, KAP_MAX_CAPS_NAMES, ActionKeys());
        break;
    case FieldSpeedTypes:
        FillCodeList(pList, caps.detectTypes, caps.detectTypeNum, KAP_MAX_CAPS_NAMES, SpeedTypeKeys());
        break;
    case FieldAbnormalTypes:
        FillCodeList(pList, caps.detectTypes, caps.detectTypeNum, KAP_MAX_CAPS_NAMES,
                     AbnormalTypeKeys());
        break;
    default:   // the trigger modes are fixed
        break;
    }
}

// Without capabilities or table rows it returns early with all rows hidden and m_bHasParam still
// true, so the dialog keeps the tab. The flag becomes false only when rows were found and none of
// them is shown.
void QRuleParamConfigWidget::InitRuleParamUI()
{
    m_bHasParam = true;
    HideAllRows();
    const tagRuleCaps* pCaps = CurrentCaps();
    if (!pCaps)
        return;
    // Uses the capability's own type code; a type without rows keeps the page.
    const RuleRows* pRows = FindRuleRows(qulonglong(qlonglong(pCaps->ruleType)), m_nKapConfigType, IsAtmScene());
    if (!pRows)
        return;

    m_ui->m_stackedRuleParamWidget->setCurrentIndex(pRows->nPage);
    bool bAnyShown = false;
    for (const RuleRow& r : pRows->lstRows) {
        // Has to come before the switch below, where IfMany counts the items filled in here.
        FillList(r.row, r.field, *pCaps);
        // A range of 0 to 0 means that the table sets none, and the control keeps the range it
        // has.
        if (r.nMin != 0 || r.nMax != 0)
            SetRange(r.row, r.nMin, r.nMax);
        bool bShow = false;
        switch (r.show) {
        case Shown: bShow = true; break;
        case Hidden: bShow = false; break;
        // A list with a single item offers no choice and stays hidden, though SaveRuleParam still
        // writes it.
        case IfMany: {
            auto* pList = qobject_cast<QListWidget*>(RowControl(r.row));
            bShow = pList && pList->count() > 1;
            break;
        }
        case ByFlag: bShow = pCaps->supportTriggerPosition != 0; break;
        }
        ShowRow(r.row, bShow);
        bAnyShown = bAnyShown || bShow;
    }
    m_bHasParam = bAnyShown;
}

void QRuleParamConfigWidget::LoadRow(int nRow, int nField, const tagRuleRecord& p)
{
    QWidget* pControl = RowControl(nRow);
    if (auto* pList = qobject_cast<QListWidget*>(pControl)) {
        // The field decides which of the two functions runs, the first for lists of names and the
        // second for lists of codes. Each stores its leftovers under the field number, where
        // SaveRow looks them up.
        VisitListField(
            p, Field(nField),
            [&](const auto& names, int nCount, int nCapacity) {
                m_mapUnknownNames[nField] = LoadNames(pList, names, nCount, nCapacity);
            },
            [&](const auto& codes, int nCount, int nCapacity) {
                m_mapUnknownCodes[nField] = LoadCodes(pList, codes, nCount, nCapacity);
            });
        return;
    }
    // Spin boxes and the slider clamp the value to their range; a combo box
    // with no item for the value shows none.
    const int nValue = ReadValue(p, Field(nField));
    if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
        SetComboCurrentData(pCombo, nValue);
    else if (auto* pSpin = qobject_cast<QSpinBox*>(pControl))
        pSpin->setValue(nValue);
    else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pControl))
        pSlider->setValue(nValue);
}

// Finds the rows by the type from SetRuleParamInfo, while InitRuleParamUI uses the type in the
// capability entry; the two must belong to the same rule for the loaded rows to be those shown.
void QRuleParamConfigWidget::LoadRuleParam()
{
    tagRuleRecord* p = RuleRecord();
    // SaveRuleParam has the same limit, so a type that is not loaded is not saved either; change
    // both together.
    if (m_nRuleType > 302 || !p)
        return;
    // Leftovers of the previous rule would otherwise be saved into this one.
    m_mapUnknownCodes.clear();
    m_mapUnknownNames.clear();
    const RuleRows* pRows = FindRuleRows(m_nRuleType, m_nKapConfigType, IsAtmScene());
    if (!pRows)
        return;
    for (const RuleRow& r : pRows->lstRows)
        LoadRow(r.row, r.field, *p);
}

// The dialog calls this before it saves anything, so false leaves the records as they were. A
// minimum of 4 with a maximum of 3 is refused; equal values pass.
bool QRuleParamConfigWidget::CheckRuleParam()
{
    // Only what the user can see and change can refuse the rule.
    if (m_nRuleType == KapRuleType::CrossRegionDetection && IsRowShown(RowMinTarget) && IsRowShown(RowMaxTarget)
        && m_ui->m_spMinTarget->value() > m_ui->m_spMaxTarget->value()) {
        ShowMessageBox(KapMessageWarning, tr("Max target count must more than min target count!"), nullptr);
        return false;
    }
    return true;
}

void QRuleParamConfigWidget::SaveRow(int nRow, int nField, tagRuleRecord& p)
{
    QWidget* pControl = RowControl(nRow);
    if (auto* pList = qobject_cast<QListWidget*>(pControl)) {
        // The same split as in LoadRow, but with references that are not const, so that the
        // entries and their count can be changed in the record.
        VisitListField(
            p, Field(nField),
            [&](auto& names, int32_t& nCount, int nCapacity) {
                SaveNames(pList, names, nCount, nCapacity, m_mapUnknownNames.value(nField));
            },
            [&](auto& codes, int32_t& nCount, int nCapacity) {
                SaveCodes(pList, codes, nCount, nCapacity, m_mapUnknownCodes.value(nField));
            });
        return;
    }
    if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
        // A combo box that shows no item (the device's value has none) keeps
        // the device's value.
        if (pCombo->currentIndex() >= 0) {
            int nCode = 0;
            GetComboCurrentData(pCombo, &nCode);
            WriteValue(p, Field(nField), nCode);
        } else if (nField == FieldAlarmPosition) {
            // The position itself is kept, but the record still counts one position.
            p.triggerPositionNum = 1;
        }
    } else if (auto* pSpin = qobject_cast<QSpinBox*>(pControl)) {
        WriteValue(p, Field(nField), pSpin->value());
    } else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pControl)) {
        WriteValue(p, Field(nField), pSlider->value());
    }
}

void QRuleParamConfigWidget::SaveRuleParam()
{
    tagRuleRecord* p = RuleRecord();
    if (m_nRuleType > 302 || !p)
        return;
    const RuleRows* pRows = FindRuleRows(m_nRuleType, m_nKapConfigType, IsAtmScene());
    if (!pRows)
        return;
    // Every row of the rule type is written, shown or not: hidden values go
    // back clamped to their control's range.
    for (const RuleRow& r : pRows->lstRows)
        SaveRow(r.row, r.field, *p);

    // The signals come after all rows are written, so a receiver that reads the record finds the
    // new values. Rule types not listed here are saved without a signal.
    switch (m_nRuleType) {
    case KapRuleType::CrossLineDetection:
    case KapRuleType::CrossFenceDetection:
        emit RuleParamChanged(m_nRuleType, QStringLiteral("nDirection"), p->direction);
        break;
    case KapRuleType::CrossRegionDetection:
        emit RuleParamChanged(m_nRuleType, QString(), 0);
        break;
    case KapRuleType::FightDetection:
        emit RuleParamChanged(m_nRuleType, QStringLiteral("emDetectMode"), p->detectMode);
        break;
    case KapRuleType::TrafficUturn:
        emit RuleParamChanged(m_nRuleType, QStringLiteral("nLane"), p->lane);
        break;
    default:
        break;
    }
}

// Expects the click to have changed the item already. If A is the only ticked item and the user
// unticks it, the loop finds no other tick and A is ticked again; if B is ticked too, A stays
// unticked.
void QRuleParamConfigWidget::KeepOneChecked(QListWidget* pList, QListWidgetItem* pItem)
{
    if (!pItem || pItem->checkState() == Qt::Checked)
        return;
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->checkState() == Qt::Checked)
            return;
    pItem->setCheckState(Qt::Checked);
}

void QRuleParamConfigWidget::on_m_listObjectTypeWidget_itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    QListWidget* pList = m_ui->m_listObjectTypeWidget;
    if (item->checkState() != Qt::Checked) {
        KeepOneChecked(pList, item);
        return;
    }
    // Compared with the key stored in the item data, so the text shown may be a translation.
    const QString strUnknown = QStringLiteral("Unknown");
    if (item->data(Qt::UserRole).toString() == strUnknown) {
        // "Unknown" stands alone.
        for (int i = 0; i < pList->count(); ++i)
            if (pList->item(i) != item)
                pList->item(i)->setCheckState(Qt::Unchecked);
    } else if (pList->count() > 0 && pList->item(0)->data(Qt::UserRole).toString() == strUnknown) {
        // Looks at the first item only, so "Unknown" must head the list for another choice to
        // clear it.
        pList->item(0)->setCheckState(Qt::Unchecked);
    }
}

void QRuleParamConfigWidget::on_m_listActionWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listActionWidget, item);
}

void QRuleParamConfigWidget::on_m_listDetectTypeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listDetectTypeWidget, item);
}

void QRuleParamConfigWidget::on_m_listFaceTypeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listFaceTypeWidget, item);
}

// The rule of at least one tick is applied on clicks only, not to what LoadRow ticks.
void QRuleParamConfigWidget::on_m_listTriggerModeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listTriggerModeWidget, item);
}
