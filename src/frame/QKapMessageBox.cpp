/*
 * Loads the dialog's layout at run time, looks up its child widgets by object name and fills them.
 * SetViewStyle comes first: until LoadUI has found a widget, the setter that fills it does
 * nothing. InitButtons works on buttons that exist, so it belongs after SetButtons. The dialog
 * ends through the button box's signals or the close button, and mouse events pass through the
 * title drag helper.
 */
#include "QKapMessageBox.h"

#include "KapMessage.h"
#include "QKapUiLoader.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

QKapMessageBox::QKapMessageBox(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
}

QKapMessageBox::~QKapMessageBox()
{
    // The module-wide box must never point at a destroyed dialog.
    if (g_pKapMessageBox == this)
        g_pKapMessageBox = nullptr;
}

void QKapMessageBox::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    // When loading fails, the style sheet, icons and connections are left as they were.
    if (!LoadUI(stylePath))
        return;
    setStyleSheet(styleSheet);
    InitIcons(stylePath);
    connect(m_dialogBtnBox, &QDialogButtonBox::accepted, this, &QDialog::accept, Qt::UniqueConnection);
    connect(m_dialogBtnBox, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
}

bool QKapMessageBox::LoadUI(QString stylePath)
{
    // The old widgets must go before the new ones load, or findChild could return an old widget
    // with the same name.
    if (m_pRootWidget) {
        m_pRootWidget->setParent(nullptr);
        delete m_pRootWidget;
        m_pRootWidget = nullptr;
    }
    // A widget holds one layout at a time, so the old one is deleted to let the new grid be
    // installed.
    delete layout();
    m_wTitleBar = nullptr;
    m_labTitle = m_labIcon = m_labMessage = nullptr;
    m_dialogBtnBox = nullptr;

    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pRootWidget = loader.LoadUi(QStringLiteral("QKapMessageBox.ui"), this);
    m_wTitleBar = findChild<QWidget*>(QStringLiteral("m_wTitleBar"));
    m_labTitle = findChild<QLabel*>(QStringLiteral("m_labTitle"));
    m_labIcon = findChild<QLabel*>(QStringLiteral("m_labIcon"));
    m_labMessage = findChild<QLabel*>(QStringLiteral("m_labMessage"));
    m_dialogBtnBox = findChild<QDialogButtonBox*>(QStringLiteral("m_dialogBtnBox"));
    // A missing named widget makes the load fail. The loaded root stays in m_pRootWidget, and the
    // next LoadUI deletes it.
    if (!IsValid())
        return false;

    auto* grid = new QGridLayout(this);
    // Ties the dialog to the size hint of its content, so it follows longer messages and cannot be
    // resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_pRootWidget, 0, 0, 1, 1);
    // Connects on_m_btnClose_clicked to a child named m_btnClose, so it has to run after the
    // widgets exist.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QKapMessageBox::IsValid() const
{
    return m_pRootWidget && m_wTitleBar && m_labTitle && m_labIcon && m_labMessage && m_dialogBtnBox;
}

void QKapMessageBox::SetTitle(const QString& text)
{
    if (m_labTitle)
        m_labTitle->setText(text);
}

void QKapMessageBox::SetMessage(const QString& text)
{
    if (m_labMessage)
        m_labMessage->setText(text);
}

void QKapMessageBox::SetIcon(int type)
{
    if (!m_labIcon)
        return;
    // Type 0 hides the label; another unknown type leaves it visible with a null pixmap.
    m_labIcon->setVisible(type != 0);
    m_labIcon->setPixmap(GetIconPixmap(type));
}

void QKapMessageBox::SetButtons(QDialogButtonBox::StandardButtons buttons)
{
    if (m_dialogBtnBox)
        m_dialogBtnBox->setStandardButtons(buttons);
}

void QKapMessageBox::InitButtons()
{
    if (!m_dialogBtnBox)
        return;
    // button() returns null for a button that is not in the box. The object names let a style
    // sheet address the buttons, as with #m_btnOK. A later SetButtons creates new buttons without
    // these names and focus settings.
    if (QPushButton* ok = m_dialogBtnBox->button(QDialogButtonBox::Ok))
        ok->setObjectName(QStringLiteral("m_btnOK"));
    if (QPushButton* yes = m_dialogBtnBox->button(QDialogButtonBox::Yes))
        yes->setObjectName(QStringLiteral("m_btnYes"));
    m_dialogBtnBox->setFocusProxy(nullptr);
    for (QAbstractButton* button : m_dialogBtnBox->buttons())
        button->setFocusPolicy(Qt::NoFocus);
}

QPixmap QKapMessageBox::GetIconPixmap(int type) const
{
    // A type without an entry yields a null pixmap, as does a picture that failed to load, so both
    // fall through to the style's icon.
    const QPixmap loaded = m_mapIcons.value(type);
    if (!loaded.isNull())
        return loaded;
    QStyle::StandardPixmap standard;
    switch (type) {
    case KapMessageInformation: standard = QStyle::SP_MessageBoxInformation; break;
    case KapMessageWarning: standard = QStyle::SP_MessageBoxWarning; break;
    case KapMessageError: standard = QStyle::SP_MessageBoxCritical; break;
    case KapMessageQuestion: standard = QStyle::SP_MessageBoxQuestion; break;
    default: return QPixmap();
    }
    // The size is in device-independent pixels. For a 48 by 48 label and a pixel ratio of 2, a
    // smaller icon is scaled towards 96 by 96 physical pixels.
    const QSize size = m_labIcon ? m_labIcon->geometry().size() : QSize(32, 32);
    QPixmap pixmap = style()->standardIcon(standard, nullptr, this).pixmap(size, QIcon::Normal, QIcon::On);
    // An icon offers no bigger picture than it has: bring it to the label's size.
    if (!pixmap.isNull() && !size.isEmpty() && pixmap.deviceIndependentSize().toSize() != size)
        pixmap = pixmap.scaled(size * pixmap.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

void QKapMessageBox::InitIcons(const QString& stylePath)
{
    static const struct {
        int type;
        const char* file;
    } icons[] = {
        {KapMessageQuestion, "/Icon/question.png"},
        {KapMessageInformation, "/Icon/information.png"},
        {KapMessageWarning, "/Icon/warning.png"},
        {KapMessageError, "/Icon/error.png"},
    };
    // insert replaces the entry of an earlier style, even with a null pixmap when the new file
    // cannot be loaded.
    for (const auto& icon : icons)
        m_mapIcons.insert(icon.type, QPixmap(stylePath + QLatin1String(icon.file)));
}

void QKapMessageBox::on_m_btnClose_clicked()
{
    reject();
}

void QKapMessageBox::mousePressEvent(QMouseEvent* event)
{
    // The title bar's rectangle in the box's coordinates.
    const QRect titleBar = m_wTitleBar
        ? QRect(m_wTitleBar->mapTo(this, QPoint(0, 0)), m_wTitleBar->size())
        : QRect();
    // The base class sees the press only when the drag helper does not take it; the release below
    // reaches it in both cases.
    if (!m_titleDrag.Press(event, titleBar))
        QDialog::mousePressEvent(event);
}

void QKapMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_titleDrag.Move(this, event))
        QDialog::mouseMoveEvent(event);
}

void QKapMessageBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_titleDrag.Release(event);
    QDialog::mouseReleaseEvent(event);
}
