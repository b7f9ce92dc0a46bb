// Table row of a radio button and a label that carries a data value; the page
// adds the radio button to its own exclusive button group.
#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;
class QRadioButton;

class QRadioItemWidget : public QWidget
{
public:
    explicit QRadioItemWidget(QWidget* pParent = nullptr);
    ~QRadioItemWidget() override;

    void InitUi();
    void SetText(const QString& strText);
    void SetChecked(bool bChecked);
    void SetData(const QVariant& data);
    QVariant GetData() const;
    QRadioButton* GetRadioButton() const;

private:
    QRadioButton* m_rbItem = nullptr;
    QLabel* m_labText = nullptr;
    QVariant m_data;
};
