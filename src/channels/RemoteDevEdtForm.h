// The remote device editor's form, built in code: a top panel (name, class,
// protocol, vendor, address, port, channel count, definition), the GB28181
// panel (device number, local port) and a bottom panel (installation address,
// credentials, OK and Cancel). Label texts translate in this form's context.
#pragma once

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

class RemoteDevEdtForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QWidget* m_widTop = nullptr;
    QLineEdit* m_edtDevName = nullptr;
    QComboBox* m_cmbDevClass = nullptr;
    QComboBox* m_cmbProtocolType = nullptr;
    QComboBox* m_cmbVendor = nullptr;
    QLineEdit* m_edtDevIP = nullptr;
    QSpinBox* m_spDevPort = nullptr;
    QSpinBox* m_spChlCount = nullptr;
    QComboBox* m_cmbDefinition = nullptr;
    QWidget* m_widGB28181 = nullptr;
    QLineEdit* m_edtDevNum = nullptr;
    QSpinBox* m_spDevLocalPort = nullptr;
    QWidget* m_widBottom = nullptr;
    QLineEdit* m_edtDevAddress = nullptr;
    QLineEdit* m_edtUserName = nullptr;
    QLineEdit* m_edtPassWord = nullptr;
    QLineEdit* m_edtConfirmPw = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;

private:
    QLabel* m_labels[15] = {};
};
