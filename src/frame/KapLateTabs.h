// Tab pages that join their tab widget when first chosen. Until then a page
// stands apart (no parent, so showing the window does not polish it: under a
// style sheet every polished widget keeps kilobytes of style caches), and an
// empty stand-in of the same title holds its place in the tab bar. The
// page's widgets exist all along, so the page's code uses them as usual.
#pragma once

#include "KapSettingGlobal.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QTabWidget;
class QWidget;

class KAPSETTING_EXPORT KapLateTabs : public QObject
{
    Q_OBJECT
public:
    explicit KapLateTabs(QObject* parent = nullptr);
    ~KapLateTabs() override;

    // The tab widget whose pages it holds back (pages of another one go).
    void SetTabs(QTabWidget* tabs);
    // Takes page, a page of the tab widget, out until its tab is chosen.
    void Defer(QWidget* page);
    // The tab of page, in the tab widget or held back: -1 when it has none.
    int IndexOf(QWidget* page) const;
    // Removes page's tab (the page itself stays, as QTabWidget::removeTab does).
    void RemoveTab(QWidget* page);
    // Puts page's tab at index; a page held back gets its stand-in there.
    void InsertTab(int index, QWidget* page, const QString& title);
    // Puts a page held back into its tab now.
    void Join(QWidget* page);
    void JoinAll();
    bool IsHeldBack(QWidget* page) const { return m_standIns.contains(page); }
    // Connects receiver's slots named on_<object name>_<signal> to the
    // signals of placed, its children and the widgets of the pages held
    // back, as QMetaObject::connectSlotsByName does for receiver's children.
    void ConnectSlotsByName(QObject* receiver, QObject* placed) const;

private:
    void OnCurrentChanged(int index);
    void DeletePagesHeldBack();

    QPointer<QTabWidget> m_tabs;
    QHash<QWidget*, QWidget*> m_standIns;   // page held back -> its stand-in
};
