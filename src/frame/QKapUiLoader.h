// Form loader of the module: builds Designer forms read at run time and
// creates the module's own widget classes named in them.
#pragma once

#include "KapSettingGlobal.h"

#include <QStringList>
#include <QUiLoader>

class KAPSETTING_EXPORT QKapUiLoader : public QUiLoader
{
    Q_OBJECT
public:
    explicit QKapUiLoader(QObject* parent = nullptr);

    void SetUiPath(QString path);
    QString UiPath() const { return m_strUiPath; }
    // Builds m_strUiPath + "/" + fileName under parent; null when the file
    // cannot be read or is not a form.
    QWidget* LoadUi(const QString& fileName, QWidget* parent);

    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;

    // The class names the loader creates itself, and whether a class of that
    // exact name is part of this build.
    static QStringList CustomClassNames();
    static bool HasCustomClass(const QString& className);

private:
    QString m_strUiPath;
};
