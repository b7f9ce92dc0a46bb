#include "ChannelStyle.h"

#include "QStyleSheetReader.h"

#include <QRegularExpression>

QString ChannelStyleSheet(const QString& styleDir, const QString& styleFile, const QString& group)
{
    QStyleSheetReader reader;
    reader.Load(styleDir + QLatin1Char('/') + styleFile);   // a missing file gives an empty sheet
    QString sheet = reader.GetStyle(group);
    reader.Close();
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    if (sheet.contains(placeholder))
        sheet = sheet.arg(styleDir, 0, QLatin1Char(' '));
    return sheet;
}
