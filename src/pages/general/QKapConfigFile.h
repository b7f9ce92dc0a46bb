// The analytics configuration file of a channel: an XML file that carries the
// device's capability texts (so that it is taken back only where they are the
// same) and the three analytics configuration texts as the device sent them.
//
//   <KapSetting>
//       <Configure_Normal>
//           <VideoAnalyseCaps>..</VideoAnalyseCaps>
//           <EventHandlerCaps>..</EventHandlerCaps>
//           <SplitCaps>..</SplitCaps>
//           <GlobalAnalyseInfo>..</GlobalAnalyseInfo>
//           <ModulesAnalyseInfo>..</ModulesAnalyseInfo>
//           <VideoRulesAnalyseInfo>..</VideoRulesAnalyseInfo>
//       </Configure_Normal>
//   </KapSetting>
#pragma once

#include <QString>

class QKapConfigFile
{
public:
    // The capability texts of the page (raw device replies and the linkage text).
    struct Caps {
        QString analyseCaps;     // reply of the analytics capability query
        QString eventCaps;       // reply of the event handler capability query; may be empty
        QString splitCaps;       // the linkage information as text
    };
    // The three configuration texts.
    struct Configs {
        QString global;
        QString module;
        QString rule;
    };

    // The "params" object of a JSON reply as text: from the first "{" after
    // the first key "params" to the last "}" before the last key "id"; null
    // when either key is missing or the two do not enclose an object.
    static QString ExtractParamsText(const QString& reply);

    // Writes the file. Every check comes before the file is opened: a failed
    // write leaves no file behind.
    static bool Write(const QString& path, const Caps& caps, const Configs& configs);

    // Reads a file written by Write against the page's capabilities. The
    // layout must be exactly the one written (elements in order, separated by
    // white space only), and the capability sections must equal the page's.
    static bool Read(const QString& path, const Caps& caps, Configs* configs);
};
