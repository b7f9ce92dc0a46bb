// Reader of a sectioned style file: named style sheet sections closed by an
// end marker, plus group lines that join sections under a key.
#pragma once

#include "KapSettingGlobal.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

class KAPSETTING_EXPORT QStyleSheetReader
{
public:
    QStyleSheetReader();
    ~QStyleSheetReader();

    // Opens and parses the file; false (maps unchanged) when it cannot be opened.
    bool Load(QString strFileName);
    // The joined sections of a group; empty for an unknown group key.
    QString GetStyle(QString strGroup) const;
    // The same, with the sheet's place marker (its lowest-numbered %N) replaced
    // by the style directory, so that image paths point into it.
    QString GetStyle(const QString& strGroup, const QString& strStyleDir) const;
    void Clear();
    void Close();

private:
    void Parse();
    bool IsSectionStart(const QString& line) const;

    QString m_strEndMarker;
    QFile m_file;
    QMap<QString, QString> m_mapSections;
    QMap<QString, QStringList> m_mapGroups;
};
