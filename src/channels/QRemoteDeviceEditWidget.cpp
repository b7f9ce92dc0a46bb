#include "QRemoteDeviceEditWidget.h"

#include "KapRecordText.h"
#include "KapMessage.h"
#include "SecretWipe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <cstring>

namespace {

const char kGb28181[] = "GB2818";   // the protocol code of GB28181, as devices store it
constexpr int kNewPort = 37777;
constexpr int kNewLocalPort = 5060;

const char kIpPart[] = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";

QString ipPattern()
{
    const QString part = QLatin1String(kIpPart);
    return part + QStringLiteral("\\.") + part + QStringLiteral("\\.") + part + QStringLiteral("\\.") + part;
}

// Combo items: the code stored in the record, the text entry that is
// translated for display, and the English shown when no translation exists.
struct ComboItem {
    const char* code;
    const char* entry;
    const char* english;
};
const ComboItem kClasses[] = {
    {"IPC", "IPC", nullptr}, {"NVS", "NVS", nullptr}, {"SD", "D_SD", "SD"}, {"DVR", "DVR", nullptr},
    {"HDVR", "HDVR", nullptr}, {"NVR", "NVR", nullptr}, {"SVR", "SVR", nullptr},
};
const ComboItem kProtocols[] = {
    {"Zenqo3", "Zenqo3", nullptr}, {"ONVIF", "ONVIF", nullptr}, {"General", "General", nullptr},
    {kGb28181, "GB28181", nullptr},
};
const ComboItem kVendors[] = {
    {"Zenqo", "Zenqo", nullptr}, {"HIKVISION", "HIKVISION", nullptr}, {"UniView", "UniView", nullptr},
    {"VIMC", "VIMC", nullptr},
};

template <std::size_t N>
QString text(const char (&field)[N])
{
    return KapRecordText::fieldText(field, N);
}

template <std::size_t N>
void setText(char (&field)[N], const QString& value)
{
    KapRecordText::copyText(value, field, N);
}

// The bytes a text takes in a field of N bytes (cut, without the terminator).
template <std::size_t N>
QByteArray fieldBytes(const QString& value)
{
    char field[N];
    KapRecordText::copyText(value, field, N);
    return QByteArray(field);
}

// Selects the item whose code is the record's; none when no item has it.
void selectCode(QComboBox* combo, const QVariant& code)
{
    combo->setCurrentIndex(combo->findData(code));
}

// The selected item's code, or the record's own when none is selected.
template <std::size_t N>
void storeCode(const QComboBox* combo, char (&field)[N])
{
    if (combo->currentIndex() >= 0)
        setText(field, combo->currentData().toString());
}

}  // namespace

QRemoteDeviceEditWidget::QRemoteDeviceEditWidget(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    std::memset(static_cast<void*>(&m_device), 0, sizeof m_device);
    FillCombos();

    m_edtDevName->setMaxLength(21);
    m_edtDevName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption), this));
    m_edtDevIP->setValidator(new QRegularExpressionValidator(QRegularExpression(ipPattern()), this));
    m_edtDevNum->setMaxLength(25);
    m_edtDevNum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), this));
    m_edtDevAddress->setMaxLength(32);
    m_edtDevAddress->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\w\\-+()]+"), QRegularExpression::UseUnicodePropertiesOption), this));
    const QRegularExpression account(QStringLiteral("[1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_+]+"));
    for (QLineEdit* edit : {m_edtUserName, m_edtPassWord, m_edtConfirmPw}) {
        edit->setMaxLength(16);
        edit->setValidator(new QRegularExpressionValidator(account, this));
    }
    m_widGB28181->hide();
    QMetaObject::connectSlotsByName(this);
}

QRemoteDeviceEditWidget::~QRemoteDeviceEditWidget()
{
    WipeSecret(m_device.password, sizeof m_device.password);
}

void QRemoteDeviceEditWidget::FillCombos()
{
    const auto fill = [this](QComboBox* combo, const ComboItem* items, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            QString shown = tr(items[i].entry);
            if (shown == QLatin1String(items[i].entry) && items[i].english)
                shown = QLatin1String(items[i].english);
            combo->addItem(shown, QLatin1String(items[i].code));
        }
    };
    fill(m_cmbDevClass, kClasses, std::size(kClasses));
    fill(m_cmbProtocolType, kProtocols, std::size(kProtocols));
    fill(m_cmbVendor, kVendors, std::size(kVendors));
    const QString standard = tr("D_Standard");
    const QString high = tr("D_High");
    m_cmbDefinition->addItem(standard == QLatin1String("D_Standard") ? QStringLiteral("Standard") : standard, 0);
    m_cmbDefinition->addItem(high == QLatin1String("D_High") ? QStringLiteral("High") : high, 1);
}

bool QRemoteDeviceEditWidget::IsValidIp(const QString& ip)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(ipPattern()));
    return whole.match(ip).hasMatch();
}

void QRemoteDeviceEditWidget::SetRemoteDevice(const QList<RemoteDeviceRecord>* devices,
                                              const RemoteDeviceRecord* device)
{
    m_pDevices = devices;
    const bool adding = device == nullptr;
    m_edtDevName->setEnabled(adding);
    m_spChlCount->setEnabled(adding);
    if (!adding) {
        m_device = *device;
        return;
    }
    std::memset(static_cast<void*>(&m_device), 0, sizeof m_device);
    m_device.recordSize = 1000;
    setText(m_device.deviceClass, QStringLiteral("IPC"));
    setText(m_device.protocol, QStringLiteral("Zenqo3"));
    setText(m_device.vendor, QStringLiteral("Zenqo"));
    m_device.port = kNewPort;
    m_device.channelCount = 1;
    m_device.localPort = kNewLocalPort;
}

void QRemoteDeviceEditWidget::ShowRemoteDevice()
{
    m_edtDevName->setText(text(m_device.displayName));
    m_edtDevIP->setText(text(m_device.ip));
    m_spDevPort->setValue(m_device.port);
    m_spChlCount->setValue(m_device.channelCount);
    selectCode(m_cmbDevClass, text(m_device.deviceClass));
    selectCode(m_cmbDefinition, m_device.definition);
    selectCode(m_cmbProtocolType, text(m_device.protocol));
    selectCode(m_cmbVendor, text(m_device.vendor));
    m_edtUserName->setText(text(m_device.userName));
    m_edtPassWord->setText(text(m_device.password));
    m_edtConfirmPw->setText(text(m_device.password));
    m_edtDevAddress->setText(text(m_device.address));
    const bool gb = m_device.gb28181 != 0;
    m_spDevLocalPort->setValue(gb ? m_device.localPort : kNewLocalPort);
    m_edtDevNum->setText(gb ? text(m_device.deviceNumber) : QString());
    m_widGB28181->setVisible(text(m_device.protocol) == QLatin1String(kGb28181));
}

void QRemoteDeviceEditWidget::GetRemoteDevice(RemoteDeviceRecord* device) const
{
    if (device)
        *device = m_device;
}

void QRemoteDeviceEditWidget::on_m_cmbProtocolType_currentIndexChanged(int index)
{
    if (index >= 0)
        m_widGB28181->setVisible(m_cmbProtocolType->itemData(index).toString() == QLatin1String(kGb28181));
}

bool QRemoteDeviceEditWidget::CheckInput()
{
    const auto refuse = [this](const QString& message) {
        ShowMessageBox(KapMessageWarning, message, this);
        return false;
    };
    const QString name = m_edtDevName->text();
    const QString ip = m_edtDevIP->text();
    if (name.isEmpty())
        return refuse(tr("Remote device name can't be empty!"));
    if (ip.isEmpty())
        return refuse(tr("Remote device IP can't be empty!"));
    if (!IsValidIp(ip))
        return refuse(tr("Please enter right IP!"));
    if (m_edtUserName->text().isEmpty())
        return refuse(tr("User name can't be empty!"));
    if (m_edtPassWord->text() != m_edtConfirmPw->text())
        return refuse(tr("Two passwords are different!"));

    // A device being edited never collides with itself: the list is searched
    // only when the name (or the address and port) changed.
    const QByteArray nameBytes = fieldBytes<sizeof m_device.displayName>(name);
    if (nameBytes != QByteArray(m_device.displayName, int(qstrnlen(m_device.displayName, sizeof m_device.displayName))) && m_pDevices) {
        for (const RemoteDeviceRecord& other : *m_pDevices) {
            if (nameBytes == QByteArray(other.displayName, int(qstrnlen(other.displayName, sizeof other.displayName))))
                return refuse(tr("Remote device name repeat!"));
        }
    }
    const QByteArray ipBytes = fieldBytes<sizeof m_device.ip>(ip);
    const int port = m_spDevPort->value();
    if ((ipBytes != QByteArray(m_device.ip, int(qstrnlen(m_device.ip, sizeof m_device.ip))) || port != m_device.port)
        && m_pDevices) {
        for (const RemoteDeviceRecord& other : *m_pDevices) {
            if (ipBytes == QByteArray(other.ip, int(qstrnlen(other.ip, sizeof other.ip))) && port == other.port)
                return refuse(tr("Remote device IP and port repeat!"));
        }
    }
    const QString protocol = m_cmbProtocolType->currentIndex() >= 0 ? m_cmbProtocolType->currentData().toString()
                                                                     : text(m_device.protocol);
    if (protocol == QLatin1String(kGb28181) && m_edtDevNum->text().isEmpty())
        return refuse(tr("Device number can't be empty!"));
    return true;
}

void QRemoteDeviceEditWidget::StoreInput()
{
    m_device.enable = 1;
    setText(m_device.name, m_edtDevName->text());
    setText(m_device.displayName, m_edtDevName->text());
    setText(m_device.ip, m_edtDevIP->text());
    m_device.port = m_spDevPort->value();
    m_device.channelCount = m_spChlCount->value();
    // A stored code that is none of the items is kept unless one was picked.
    storeCode(m_cmbDevClass, m_device.deviceClass);
    if (m_cmbDefinition->currentIndex() >= 0)
        m_device.definition = m_cmbDefinition->currentData().toInt();
    storeCode(m_cmbProtocolType, m_device.protocol);
    storeCode(m_cmbVendor, m_device.vendor);
    setText(m_device.userName, m_edtUserName->text());
    setText(m_device.password, m_edtPassWord->text());
    setText(m_device.address, m_edtDevAddress->text());
    m_device.gb28181 = text(m_device.protocol) == QLatin1String(kGb28181) ? 1 : 0;
    m_device.localPort = m_spDevLocalPort->value();
    setText(m_device.deviceNumber, m_edtDevNum->text());
}

void QRemoteDeviceEditWidget::on_m_btnOK_clicked()
{
    if (!CheckInput())
        return;
    StoreInput();
    accept();
}

void QRemoteDeviceEditWidget::on_m_btnCancel_clicked()
{
    reject();
}

void QRemoteDeviceEditWidget::done(int result)
{
    m_edtPassWord->clear();
    m_edtConfirmPw->clear();
    QDialog::done(result);
}
