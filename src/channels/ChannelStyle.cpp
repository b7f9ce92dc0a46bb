#include "ChannelStyle.h"

#include "QStyleSheetReader.h"

QString ChannelStyleSheet(const QString& styleDir, const QString& styleFile, const QString& group)
{
    QStyleSheetReader reader;
    reader.Load(styleDir + QLatin1Char('/') + styleFile);   // a missing file gives an empty sheet
    return reader.GetStyle(group, styleDir);
}
