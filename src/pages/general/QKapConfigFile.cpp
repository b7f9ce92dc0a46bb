#include "QKapConfigFile.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const char* const kElements[] = {"VideoAnalyseCaps", "EventHandlerCaps", "SplitCaps",
                                 "GlobalAnalyseInfo", "ModulesAnalyseInfo", "VideoRulesAnalyseInfo"};

// The event handler section: the params of a reply, or the text as it is when empty.
bool EventSection(const QString& reply, QString* section)
{
    *section = reply.isEmpty() ? QString() : QKapConfigFile::ExtractParamsText(reply);
    return reply.isEmpty() || !section->isNull();
}

// One step of the layout: the token after the white space (or the document
// start) must be the start of the element.
bool Advance(QXmlStreamReader& reader, const char* element)
{
    reader.readNext();
    reader.readNext();
    return reader.tokenType() == QXmlStreamReader::StartElement && reader.name() == QLatin1String(element);
}

}  // namespace

QString QKapConfigFile::ExtractParamsText(const QString& reply)
{
    // The keys are searched with their quotes: words that merely contain
    // them ("Video", "width") are no keys.
    const qsizetype p = reply.indexOf(QLatin1String("\"params\""));
    const qsizetype i = reply.lastIndexOf(QLatin1String("\"id\""));
    if (p < 0 || i < 0)
        return QString();
    const qsizetype open = reply.indexOf(QLatin1Char('{'), p);
    const qsizetype close = reply.lastIndexOf(QLatin1Char('}'), i);
    if (open < 0 || close < open)
        return QString();
    return reply.mid(open, close - open + 1);
}

bool QKapConfigFile::Write(const QString& path, const Caps& caps, const Configs& configs)
{
    const QString analyse = ExtractParamsText(caps.analyseCaps);
    if (analyse.isNull())
        return false;
    QString events;
    if (!EventSection(caps.eventCaps, &events))
        return false;
    // Written to a temporary file and renamed at the end: a failed write
    // never leaves half a file (nor destroys the one it would replace).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartElement(QStringLiteral("KapSetting"));
    writer.writeStartElement(QStringLiteral("Configure_Normal"));
    const QString texts[] = {analyse, events, caps.splitCaps, configs.global, configs.module, configs.rule};
    for (int n = 0; n < 6; ++n)
        writer.writeTextElement(QLatin1String(kElements[n]), texts[n]);
    writer.writeEndElement();
    writer.writeEndElement();
    return !writer.hasError() && file.commit();
}

bool QKapConfigFile::Read(const QString& path, const Caps& caps, Configs* configs)
{
    QFile file(path);
    if (!configs || !file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    if (reader.atEnd())
        return false;
    if (!Advance(reader, "KapSetting") || !Advance(reader, "Configure_Normal"))
        return false;
    QString texts[6];
    for (int n = 0; n < 6; ++n) {
        if (!Advance(reader, kElements[n]))
            return false;
        texts[n] = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError())
            return false;
    }
    // The capability sections must be the page's own, whole: a section that
    // is merely part of them (an empty one, say) is not the same device.
    const QString analyse = ExtractParamsText(caps.analyseCaps);
    if (analyse.isNull() || texts[0] != analyse)
        return false;
    QString events;
    if (!EventSection(caps.eventCaps, &events) || texts[1] != events)
        return false;
    if (texts[2] != caps.splitCaps)
        return false;
    configs->global = texts[3];
    configs->module = texts[4];
    configs->rule = texts[5];
    return true;
}
