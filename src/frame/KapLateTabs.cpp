#include "KapLateTabs.h"

#include <QMetaMethod>
#include <QSignalBlocker>
#include <QTabWidget>

KapLateTabs::KapLateTabs(QObject* parent) : QObject(parent) {}

KapLateTabs::~KapLateTabs()
{
    DeletePagesHeldBack();
}

void KapLateTabs::DeletePagesHeldBack()
{
    // A page held back has no parent: it goes with its holder. Stand-ins
    // belong to the tab widget.
    const auto pages = m_standIns.keys();
    m_standIns.clear();
    qDeleteAll(pages);
}

void KapLateTabs::SetTabs(QTabWidget* tabs)
{
    if (m_tabs == tabs)
        return;
    if (m_tabs)
        disconnect(m_tabs, nullptr, this, nullptr);
    DeletePagesHeldBack();
    m_tabs = tabs;
    if (m_tabs)
        connect(m_tabs, &QTabWidget::currentChanged, this, &KapLateTabs::OnCurrentChanged);
}

void KapLateTabs::Defer(QWidget* page)
{
    if (!m_tabs || !page || m_standIns.contains(page))
        return;
    const int index = m_tabs->indexOf(page);
    if (index < 0 || index == m_tabs->currentIndex())
        return;
    // Taking out a tab before the current one shifts the current index, say from 2 to 1 and back
    // to 2; listeners must not see that.
    const QSignalBlocker blocker(m_tabs);
    auto* standIn = new QWidget;
    standIn->setObjectName(page->objectName() + QLatin1String("_later"));
    const QString title = m_tabs->tabText(index);
    m_tabs->removeTab(index);
    // removeTab leaves the page a child of the tab widget, which would delete it along with itself
    // while m_standIns still holds it.
    page->setParent(nullptr);
    m_tabs->insertTab(index, standIn, title);
    m_standIns.insert(page, standIn);
}

int KapLateTabs::IndexOf(QWidget* page) const
{
    if (!m_tabs)
        return -1;
    return m_tabs->indexOf(m_standIns.value(page, page));
}

void KapLateTabs::RemoveTab(QWidget* page)
{
    const int index = IndexOf(page);
    if (index >= 0)
        m_tabs->removeTab(index);
}

void KapLateTabs::InsertTab(int index, QWidget* page, const QString& title)
{
    if (m_tabs && IndexOf(page) < 0)
        m_tabs->insertTab(index, m_standIns.value(page, page), title);
}

void KapLateTabs::Join(QWidget* page)
{
    QWidget* standIn = m_standIns.value(page);
    if (!m_tabs || !standIn)
        return;
    // Taken out first: the signal emitted at the end runs OnCurrentChanged again, which must not
    // find this page.
    m_standIns.remove(page);
    const int index = m_tabs->indexOf(standIn);
    if (index < 0) {
        // Its tab is removed: the page waits outside the tab bar as a
        // removed page does.
        page->setParent(m_tabs);
        page->hide();
        delete standIn;
        return;
    }
    QWidget* const current = m_tabs->currentWidget();
    {
        const QSignalBlocker blocker(m_tabs);
        const QString title = m_tabs->tabText(index);
        m_tabs->removeTab(index);
        m_tabs->insertTab(index, page, title);
        m_tabs->setCurrentWidget(current == standIn ? page : current);
        delete standIn;
    }
    // The tab widget's own users see the page chosen, not its stand-in.
    if (current == standIn)
        emit m_tabs->currentChanged(index);
}

void KapLateTabs::JoinAll()
{
    // A copy of the keys, since Join removes entries.
    const auto pages = m_standIns.keys();
    for (QWidget* page : pages)
        Join(page);
}

void KapLateTabs::OnCurrentChanged(int index)
{
    if (!m_tabs)
        return;
    QWidget* shown = m_tabs->widget(index);
    for (auto it = m_standIns.cbegin(); it != m_standIns.cend(); ++it) {
        if (it.value() == shown) {
            // Join changes m_standIns, so the iterator cannot be used after it and the loop has to
            // end.
            Join(it.key());
            return;
        }
    }
}

namespace {
// Connects slot to the first signal of object of the slot's signal name that
// its arguments fit; false when object has none.
bool ConnectSlot(QObject* object, QObject* receiver, const QMetaMethod& slot, const QByteArray& signalName)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod signal = meta->method(i);
        if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName
            && QMetaObject::checkConnectArgs(signal, slot))
            return QObject::connect(object, signal, receiver, slot);
    }
    return false;
}
}  // namespace

// Reaches the held pages, which a search from the form would miss because they have no parent.
// Each call connects anew, so calling it twice for the same objects runs their slots twice.
void KapLateTabs::ConnectSlotsByName(QObject* receiver, QObject* placed) const
{
    QList<QObject*> objects;
    if (placed)
        objects << placed << placed->findChildren<QObject*>();
    for (auto it = m_standIns.cbegin(); it != m_standIns.cend(); ++it)
        objects << it.key() << it.key()->findChildren<QObject*>();
    const QMetaObject* meta = receiver->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QByteArray name = slot.name();
        if (slot.methodType() != QMetaMethod::Slot || !name.startsWith("on_"))
            continue;
        for (QObject* object : std::as_const(objects)) {
            // on_ok_button_clicked also fits an object named ok; if that has no signal
            // button_clicked, the search goes on to ok_button.
            const QByteArray prefix = "on_" + object->objectName().toLatin1() + '_';
            if (!object->objectName().isEmpty() && name.startsWith(prefix)
                && ConnectSlot(object, receiver, slot, name.mid(prefix.size())))
                break;
        }
    }
}
