#include "RemoteDevEdtForm.h"

#include "KapComboPopup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int kPanelWidth = 400;

QLabel* addLabel(QWidget* panel, const char* name)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QLatin1String(name));
    return label;
}

template <class W>
W* addField(QWidget* panel, const char* name)
{
    auto* field = new W(panel);
    field->setObjectName(QLatin1String(name));
    return field;
}

QSpinBox* addSpin(QWidget* panel, const char* name, int minimum, int maximum)
{
    auto* spin = addField<QSpinBox>(panel, name);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setRange(minimum, maximum);
    return spin;
}

QComboBox* addCombo(QWidget* panel, const char* name)
{
    auto* combo = addField<QComboBox>(panel, name);
    SetPlainListViewWhenOpened(combo);
    return combo;
}

QWidget* addPanel(QDialog* dialog, const char* name, int height)
{
    auto* panel = new QWidget(dialog);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedSize(kPanelWidth, height);
    return panel;
}
}  // namespace

void RemoteDevEdtForm::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("RemoteDevEdtForm"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_widTop = addPanel(dialog, "m_widTop", 126);
    auto* top = new QGridLayout(m_widTop);
    top->setContentsMargins(10, 8, 10, 4);
    m_edtDevName = addField<QLineEdit>(m_widTop, "m_edtDevName");
    m_cmbDevClass = addCombo(m_widTop, "m_cmbDevClass");
    m_cmbProtocolType = addCombo(m_widTop, "m_cmbProtocolType");
    m_cmbVendor = addCombo(m_widTop, "m_cmbVendor");
    m_edtDevIP = addField<QLineEdit>(m_widTop, "m_edtDevIP");
    m_spDevPort = addSpin(m_widTop, "m_spDevPort", 1, 65535);
    m_spChlCount = addSpin(m_widTop, "m_spChlCount", 1, 255);
    m_cmbDefinition = addCombo(m_widTop, "m_cmbDefinition");
    const struct { QWidget* field; const char* label; int row; int column; } topFields[] = {
        {m_edtDevName, "m_labDevName", 0, 0}, {m_edtDevIP, "m_labDevIP", 0, 2},
        {m_cmbDevClass, "m_labDevClass", 1, 0}, {m_spDevPort, "m_labDevPort", 1, 2},
        {m_cmbProtocolType, "m_labProtocolType", 2, 0}, {m_spChlCount, "m_labChlCount", 2, 2},
        {m_cmbVendor, "m_labVendor", 3, 0}, {m_cmbDefinition, "m_labDefinition", 3, 2},
    };
    int labelIndex = 0;
    for (const auto& f : topFields) {
        m_labels[labelIndex] = addLabel(m_widTop, f.label);
        top->addWidget(m_labels[labelIndex++], f.row, f.column);
        top->addWidget(f.field, f.row, f.column + 1);
    }
    column->addWidget(m_widTop);

    m_widGB28181 = addPanel(dialog, "m_widGB28181", 31);
    auto* gb = new QHBoxLayout(m_widGB28181);
    gb->setContentsMargins(10, 2, 10, 2);
    m_edtDevNum = addField<QLineEdit>(m_widGB28181, "m_edtDevNum");
    m_spDevLocalPort = addSpin(m_widGB28181, "m_spDevLocalPort", 1, 65535);
    m_labels[labelIndex] = addLabel(m_widGB28181, "m_labDevNum");
    gb->addWidget(m_labels[labelIndex++]);
    gb->addWidget(m_edtDevNum);
    m_labels[labelIndex] = addLabel(m_widGB28181, "m_labDevLocalPort");
    gb->addWidget(m_labels[labelIndex++]);
    gb->addWidget(m_spDevLocalPort);
    column->addWidget(m_widGB28181);

    m_widBottom = addPanel(dialog, "m_widBottom", 131);
    auto* bottom = new QGridLayout(m_widBottom);
    bottom->setContentsMargins(10, 4, 10, 8);
    m_edtDevAddress = addField<QLineEdit>(m_widBottom, "m_edtDevAddress");
    m_edtUserName = addField<QLineEdit>(m_widBottom, "m_edtUserName");
    m_edtPassWord = addField<QLineEdit>(m_widBottom, "m_edtPassWord");
    m_edtConfirmPw = addField<QLineEdit>(m_widBottom, "m_edtConfirmPw");
    m_edtPassWord->setEchoMode(QLineEdit::Password);
    m_edtConfirmPw->setEchoMode(QLineEdit::Password);
    const struct { QWidget* field; const char* label; int row; int column; int span; } bottomFields[] = {
        {m_edtDevAddress, "m_labDevAddress", 0, 0, 3},
        {m_edtUserName, "m_labUserName", 1, 0, 1},
        {m_edtPassWord, "m_labPassWord", 2, 0, 1}, {m_edtConfirmPw, "m_labConfirmPw", 2, 2, 1},
    };
    for (const auto& f : bottomFields) {
        m_labels[labelIndex] = addLabel(m_widBottom, f.label);
        bottom->addWidget(m_labels[labelIndex++], f.row, f.column);
        bottom->addWidget(f.field, f.row, f.column + 1, 1, f.span);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnOK = addField<QPushButton>(m_widBottom, "m_btnOK");
    m_btnOK->setDefault(true);
    m_btnCancel = addField<QPushButton>(m_widBottom, "m_btnCancel");
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    bottom->addLayout(buttons, 3, 0, 1, 4);
    column->addWidget(m_widBottom);

    QWidget* order[] = {m_edtDevName, m_edtDevIP, m_spDevPort, m_spChlCount, m_cmbDevClass, m_cmbDefinition,
                        m_cmbProtocolType, m_cmbVendor, m_spDevLocalPort, m_edtDevNum, m_edtUserName,
                        m_edtPassWord, m_edtConfirmPw, m_edtDevAddress, m_btnOK, m_btnCancel};
    for (std::size_t i = 1; i < sizeof order / sizeof order[0]; ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    retranslateUi(dialog);
}

void RemoteDevEdtForm::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("RemoteDevEdtForm", text); };
    dialog->setWindowTitle(tr("Remote Device"));
    static const char* const labels[15] = {
        "Device Name:", "Device IP:", "Device Class:", "Device Port:", "Protocol Type:", "Channel Count:",
        "Vendor:", "Definition:", "Device Number:", "Local Port:", "Device Address:", "User Name:",
        "PassWord:", "Confirm:", nullptr,
    };
    for (int i = 0; i < 15; ++i) {
        if (m_labels[i] && labels[i])
            m_labels[i]->setText(tr(labels[i]));
    }
    m_btnOK->setText(tr("OK"));
    m_btnCancel->setText(tr("Cancel"));
}
