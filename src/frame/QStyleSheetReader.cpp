#include "QStyleSheetReader.h"

#include <QRegularExpression>

QStyleSheetReader::QStyleSheetReader()
    : m_strEndMarker(QStringLiteral("/*End Style*/"))
{
}

QStyleSheetReader::~QStyleSheetReader()
{
    Close();
}

bool QStyleSheetReader::Load(QString strFileName)
{
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(strFileName);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    Parse();
    return true;
}

QString QStyleSheetReader::GetStyle(QString strGroup) const
{
    const auto group = m_mapGroups.constFind(strGroup);
    if (group == m_mapGroups.constEnd())
        return QString();
    QString style;
    for (const QString& section : *group)
        style += m_mapSections.value(section);
    return style;
}

QString QStyleSheetReader::GetStyle(const QString& strGroup, const QString& strStyleDir) const
{
    const QString style = GetStyle(strGroup);
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    return style.contains(placeholder) ? style.arg(strStyleDir, 0, QLatin1Char(' ')) : style;
}

void QStyleSheetReader::Clear()
{
    m_mapSections.clear();
    m_mapGroups.clear();
}

void QStyleSheetReader::Close()
{
    if (!m_file.isOpen())
        return;
    Clear();
    m_file.close();
}

bool QStyleSheetReader::IsSectionStart(const QString& line) const
{
    return line.startsWith(QLatin1String("/*")) && line.indexOf(QLatin1String("*/"), 1) > 0
        && !line.contains(QLatin1Char('=')) && !line.startsWith(m_strEndMarker);
}

void QStyleSheetReader::Parse()
{
    Clear();
    bool inSection = false;
    QString name;
    QString body;
    while (!m_file.atEnd()) {
        // Lines keep their line break, so a section body is the sheet as written.
        const QString line = QString::fromUtf8(m_file.readLine());
        if (inSection) {
            if (line.startsWith(m_strEndMarker)) {
                m_mapSections.insert(name, body);
                inSection = false;
            } else {
                body += line;
            }
            continue;
        }
        if (IsSectionStart(line)) {
            const int close = line.indexOf(QLatin1String("*/"), 1);
            name = line.mid(2, qMax(0, close - 2));
            body.clear();
            inSection = true;
            continue;
        }
        if (!line.startsWith(QLatin1String("/*")))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        const int close = line.indexOf(QLatin1String("*/"), qMax(eq, 1));
        if (eq < 1 || close < 1)
            continue;
        const QString key = line.mid(2, eq - 2);
        const QString members = line.mid(eq + 1, close - eq - 1);
        m_mapGroups.insert(key, members.split(QLatin1Char(','), Qt::KeepEmptyParts));
    }
}
