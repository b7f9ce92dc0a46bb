// The module's own frameless modal message dialog: title bar (drags the
// window), icon, message text and button box, laid out by "QKapMessageBox.ui".
#pragma once

#include "KapTitleBarDrag.h"
#include "KapSettingGlobal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMap>
#include <QPixmap>
#include <QPoint>

class QLabel;

class KAPSETTING_EXPORT QKapMessageBox : public QDialog
{
    Q_OBJECT
public:
    explicit QKapMessageBox(QWidget* parent = nullptr);
    ~QKapMessageBox() override;

    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool LoadUI(QString stylePath);
    bool IsValid() const;

    void SetTitle(const QString& text);
    void SetMessage(const QString& text);
    void SetIcon(int type);
    void SetButtons(QDialogButtonBox::StandardButtons buttons);
    void InitButtons();

    // The icon of a message type: the loaded picture, else the style's
    // standard icon at the icon label's size; null for other types.
    QPixmap GetIconPixmap(int type) const;

public slots:
    void on_m_btnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitIcons(const QString& stylePath);

    QWidget* m_pRootWidget = nullptr;
    QWidget* m_wTitleBar = nullptr;
    QLabel* m_labTitle = nullptr;
    QLabel* m_labIcon = nullptr;
    QLabel* m_labMessage = nullptr;
    QDialogButtonBox* m_dialogBtnBox = nullptr;
    KapTitleBarDrag m_titleDrag;
    QMap<int, QPixmap> m_mapIcons;
};
