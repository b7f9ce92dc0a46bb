#include "KapComboPopup.h"

#include <QComboBox>
#include <QEvent>
#include <QListView>

namespace {
// Watches the box until the first press or key that may open its popup,
// gives it the plain list view then and goes.
class PopupViewMaker : public QObject
{
public:
    explicit PopupViewMaker(QComboBox* combo) : QObject(combo), m_combo(combo) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("kapPopupViewMaker"); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_combo && MayOpenPopup(event->type())) {
            m_combo->removeEventFilter(this);
            m_combo->setView(new QListView(m_combo));
            deleteLater();
        }
        return false;
    }

private:
    static bool MayOpenPopup(QEvent::Type type)
    {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress;
    }

    QComboBox* m_combo;
};
}  // namespace

void SetPlainListViewWhenOpened(QComboBox* combo)
{
    if (!combo || combo->findChild<QObject*>(PopupViewMaker::Name(), Qt::FindDirectChildrenOnly))
        return;
    combo->installEventFilter(new PopupViewMaker(combo));
}
