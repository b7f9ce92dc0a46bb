// Codec figures: for the largest capability text and the largest
// configuration text of the device profiles (of the names the codec knows),
// the time to parse it into a new record and pack the record again, against
// parsing the same text as a JSON document in the same run. A page does this
// on every load: it makes the record, the codec fills it from the device's
// text. Beside it the halves (parse against a JSON parse, pack against
// writing the parsed document back as text), the whole against a JSON parse
// and compact write of the same text (the round trip), and the worst ratios
// over every profile text.
#include "ConfigCodecRegistry.h"
#include "RuleRecords.h"
#include "zqconfigsdk.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// These sizes are handed to ZQConfig_Pack as the room for the packed text: 32768 bytes for a
// capability text, 524288 for a configuration text. A text that packs to more than its size cannot
// be measured without raising it.
constexpr int kCapsBufferSize = 32768;
constexpr int kConfigBufferSize = 524288;
constexpr int kRuleBufferRules = 32;   // rule buffer a page gives "VideoAnalyseRule"

// One channel's value from a profile, ready to be handed to the codec. The name picks the codec
// entry, and the caps flag later picks both the pack buffer size and the slot in main's largest
// array.
struct Text {
    QByteArray name;
    QByteArray text;
    // Profile file and channel key for the notes on stderr: key "0" in general.json gives
    // "general.json:0".
    QString where;
    bool caps = false;
};

QString envOr(const char* name, const char* fallback)
{
    // A variable that is set but empty counts as unset, so the fallback applies in both cases.
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : QString::fromUtf8(value);
}

// Every caps and configs text of the profiles, compact, as the device serves it.
std::vector<Text> profileTexts(const QString& dir)
{
    std::vector<Text> out;
    // Sorting by file name fixes the order of the texts, which decides ties in main: of two
    // equally long texts the earlier one is kept.
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(QDir(dir).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // A file that does not parse as JSON gives an empty object here, so it adds no texts and
        // stops nothing.
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        for (const char* section : {"caps", "configs"}) {
            const QJsonObject names = root.value(QLatin1String(section)).toObject();
            for (auto n = names.begin(); n != names.end(); ++n) {
                const QByteArray name = n.key().toUtf8();
                // measure() and print() dereference the result of find() without a check. This
                // filter is what makes that valid, so each Text that leaves this function has a
                // registered name.
                if (!ConfigCodecRegistry::find(name.constData()))
                    continue;
                const QJsonObject channels = n.value().toObject();
                for (auto c = channels.begin(); c != channels.end(); ++c) {
                    QByteArray text;
                    // QJsonDocument takes an object or an array as its root. A channel whose value
                    // is a plain number, string or null is skipped below.
                    if (c.value().isObject())
                        text = QJsonDocument(c.value().toObject()).toJson(QJsonDocument::Compact);
                    else if (c.value().isArray())
                        text = QJsonDocument(c.value().toArray()).toJson(QJsonDocument::Compact);
                    else
                        continue;
                    out.push_back({name, text, file + QLatin1Char(':') + c.key(),
                                   std::strcmp(section, "caps") == 0});
                }
            }
        }
    }
    return out;
}

// Times each call separately and returns the middle sample in microseconds. For an even count this
// is the upper of the two middle ones: 40 runs give us[20], the 21st smallest. runs must be at
// least 1, as the index would otherwise reach into an empty vector.
template <typename F>
double medianUs(int runs, F&& f)
{
    std::vector<double> us;
    us.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

// Medians for one text. parsePackUs is timed as one operation and is not the sum of the two
// halves. The JSON figures are the divisors of the printed ratios.
struct Figures {
    double parsePackUs = 0;
    double parseUs = 0;
    double packUs = 0;
    double serialiseUs = 0;
    double jsonUs = 0;
    double roundTripUs = 0;
    bool ok = false;
};

// Builds one lambda for each operation, warms up, then times them in turn. The lambdas share the
// buffers and the ok flag, which one failing call turns false for good. The name of t must be
// known to the registry.
Figures measure(const Text& t, int runs)
{
    const ConfigCodecEntry* entry = ConfigCodecRegistry::find(t.name.constData());
    const int recordSize = int(entry->recordSize);
    const int bufferSize = t.caps ? kCapsBufferSize : kConfigBufferSize;
    std::unique_ptr<char[]> packed(new char[size_t(bufferSize)]);
    std::unique_ptr<char[]> rules(new char[size_t(kRuleBufferRules) * KAP_RULE_ENTRY_SIZE]);
    // The size check guards the casts to AnalyseRuleRecord below: a record of another size is
    // never treated as a rule holder.
    const bool ruleHolder = t.name == "VideoAnalyseRule" && entry->recordSize == sizeof(AnalyseRuleRecord);
    bool ok = true;
    auto parsePack = [&] {
        void* record = ConfigCodecRegistry::createRecord(*entry);
        // A rule record points to a buffer that its caller supplies, so a new one needs the buffer
        // and its size set before the parse. The buffer is allocated once outside the timing and
        // reused by each record.
        if (ruleHolder) {
            auto* holder = static_cast<AnalyseRuleRecord*>(record);
            holder->ruleBuffer = rules.get();
            holder->bufferSize = kRuleBufferRules * KAP_RULE_ENTRY_SIZE;
        }
        int reserved = 0;
        // The pack runs only if the parse succeeded. The trailing ok keeps an earlier failure from
        // being overwritten by a later success.
        ok = ZQConfig_Parse(t.name.constData(), t.text.constData(), record, recordSize, &reserved)
            && ZQConfig_Pack(t.name.constData(), record, recordSize, packed.get(), bufferSize) && ok;
        // Creating and destroying the record both fall inside the timed call, as they do in
        // parseOnly, while packOnly has neither.
        ConfigCodecRegistry::destroyRecord(*entry, record);
    };
    // The two halves apart: parse into a new record, and pack a parsed one.
    void* parsed = ConfigCodecRegistry::createRecord(*entry);
    // The long-lived record shares the rule buffer with the records of parsePack and parseOnly.
    // Those parse the same text, so the buffer is refilled from the same rules between the pack
    // runs.
    if (ruleHolder) {
        auto* holder = static_cast<AnalyseRuleRecord*>(parsed);
        holder->ruleBuffer = rules.get();
        holder->bufferSize = kRuleBufferRules * KAP_RULE_ENTRY_SIZE;
    }
    auto parseOnly = [&] {
        void* record = ConfigCodecRegistry::createRecord(*entry);
        if (ruleHolder) {
            auto* holder = static_cast<AnalyseRuleRecord*>(record);
            holder->ruleBuffer = rules.get();
            holder->bufferSize = kRuleBufferRules * KAP_RULE_ENTRY_SIZE;
        }
        int reserved = 0;
        ok = ZQConfig_Parse(t.name.constData(), t.text.constData(), record, recordSize, &reserved) && ok;
        ConfigCodecRegistry::destroyRecord(*entry, record);
    };
    int reserved = 0;
    // Has to run before the first packOnly, which packs this record again and again without
    // parsing.
    ok = ZQConfig_Parse(t.name.constData(), t.text.constData(), parsed, recordSize, &reserved) && ok;
    auto packOnly = [&] {
        ok = ZQConfig_Pack(t.name.constData(), parsed, recordSize, packed.get(), bufferSize) && ok;
    };
    // Floor of the pack: writing the same document back as compact text.
    const QJsonDocument parsedDoc = QJsonDocument::fromJson(t.text);
    // The document is parsed once outside the lambda, so only the writing is timed, just as
    // packOnly times only the pack.
    auto serialise = [&] {
        const QByteArray bytes = parsedDoc.toJson(QJsonDocument::Compact);
        if (bytes.isEmpty())
            ok = false;
    };
    auto json = [&] {
        const QJsonDocument doc = QJsonDocument::fromJson(t.text);
        if (doc.isNull())
            ok = false;
    };
    // What the codec's parse and pack amount to in Qt's JSON alone.
    auto roundTrip = [&] {
        // A text that fails to parse gives a null document, which writes as empty bytes, so the
        // one check covers both steps.
        const QByteArray bytes = QJsonDocument::fromJson(t.text).toJson(QJsonDocument::Compact);
        if (bytes.isEmpty())
            ok = false;
    };
    // Twenty untimed rounds before the first sample, so that first-use costs stay out of the
    // medians.
    for (int i = 0; i < 20; ++i) {
        parsePack();
        json();
        roundTrip();
    }
    Figures f;
    // Interleaved so that clock changes hit both alike.
    std::vector<double> a, b, c, d, e, g;
    for (int i = 0; i < 15; ++i) {
        // Each round adds the median of one batch per operation, and the result is the median of
        // the 15 rounds. With runs at 40 that is 600 timed calls per operation, and a disturbance
        // in a few rounds does not move the figure.
        a.push_back(medianUs(runs, parsePack));
        g.push_back(medianUs(runs, roundTrip));
        b.push_back(medianUs(runs, json));
        c.push_back(medianUs(runs, parseOnly));
        d.push_back(medianUs(runs, packOnly));
        e.push_back(medianUs(runs, serialise));
    }
    std::sort(e.begin(), e.end());
    // The lower bound of 0.001 us applies to the three JSON figures because they are divisors; a
    // reading of zero would make a ratio infinite.
    f.serialiseUs = std::max(1e-3, e[e.size() / 2]);
    // Only after the last packOnly, which still reads this record.
    ConfigCodecRegistry::destroyRecord(*entry, parsed);
    std::sort(c.begin(), c.end());
    std::sort(d.begin(), d.end());
    f.parseUs = c[c.size() / 2];
    f.packUs = d[d.size() / 2];
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    f.parsePackUs = a[a.size() / 2];
    f.jsonUs = std::max(1e-3, b[b.size() / 2]);
    std::sort(g.begin(), g.end());
    f.roundTripUs = std::max(1e-3, g[g.size() / 2]);
    f.ok = ok;
    return f;
}

// Figures go to stdout, one per line, and the note naming the measured text goes to stderr, so the
// two can be separated. The failure line appears only when a parse or pack, or a JSON step,
// failed.
void print(const char* what, const Text& t, const Figures& f)
{
    std::printf("codec.parse_pack_us.%s: %.2f us\n", what, f.parsePackUs);
    std::printf("codec.parse_us.%s: %.2f us\n", what, f.parseUs);
    std::printf("codec.pack_us.%s: %.2f us\n", what, f.packUs);
    std::printf("codec.json_parse_us.%s: %.2f us\n", what, f.jsonUs);
    std::printf("codec.parse_pack.ratio_to_json_parse.%s: %.2f\n", what, f.parsePackUs / f.jsonUs);
    std::printf("codec.json_serialise_us.%s: %.2f us\n", what, f.serialiseUs);
    std::printf("codec.parse.ratio_to_json_parse.%s: %.2f\n", what, f.parseUs / f.jsonUs);
    std::printf("codec.pack.ratio_to_json_serialise.%s: %.2f\n", what, f.packUs / f.serialiseUs);
    std::printf("codec.json_round_trip_us.%s: %.2f us\n", what, f.roundTripUs);
    std::printf("codec.parse_pack.ratio_to_json_round_trip.%s: %.2f\n", what, f.parsePackUs / f.roundTripUs);
    std::printf("codec.text_bytes.%s: %d bytes\n", what, int(t.text.size()));
    std::printf("codec.record_bytes.%s: %d bytes\n", what,
                int(ConfigCodecRegistry::find(t.name.constData())->recordSize));
    if (!f.ok)
        std::printf("codec.failed.%s: 1 count\n", what);
    std::fprintf(stderr, "bench_codec: %s is \"%s\" (%s)\n", what, t.name.constData(), qPrintable(t.where));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<Text> texts = profileTexts(envOr("KAP_DEVICES_DIR", KAP_SOURCE_DEVICES_DIR));
    const Text* largest[2] = {nullptr, nullptr};   // capability, configuration
    for (const Text& t : texts) {
        // A reference to the pointer, so that the assignment below writes into the array itself.
        const Text*& slot = largest[t.caps ? 0 : 1];
        // Strictly greater, so the first of several equally long texts stays. The stored pointers
        // are valid because texts is const and never reallocates.
        if (!slot || t.text.size() > slot->text.size())
            slot = &t;
    }
    if (largest[0])
        print("largest_caps", *largest[0], measure(*largest[0], 40));
    if (largest[1])
        print("largest_config", *largest[1], measure(*largest[1], 40));

    // The worst ratios over every distinct (name, text) of the profiles.
    double worst = 0;
    // Kept apart from worst because the two ratios have different divisors, so different texts can
    // lead them.
    double worstRoundTrip = 0;
    const Text* worstText = nullptr;
    const Text* worstRoundTripText = nullptr;
    std::vector<std::pair<QByteArray, QByteArray>> seen;
    for (const Text& t : texts) {
        // The name is part of the key, since the same text under another name goes through another
        // codec entry. A pair shared by several profiles is measured once and reported under the
        // first file that holds it.
        const auto key = std::make_pair(t.name, t.text);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        // Fewer runs than for the largest texts, as this repeats for each distinct pair: 10 runs
        // in 15 rounds make 150 timed calls per operation.
        const Figures f = measure(t, 10);
        if (f.parsePackUs / f.jsonUs > worst) {
            worst = f.parsePackUs / f.jsonUs;
            worstText = &t;
        }
        if (f.parsePackUs / f.roundTripUs > worstRoundTrip) {
            worstRoundTrip = f.parsePackUs / f.roundTripUs;
            worstRoundTripText = &t;
        }
    }
    if (worstText) {
        std::printf("codec.parse_pack.ratio_to_json_parse.worst_profile_text: %.2f\n", worst);
        std::fprintf(stderr, "bench_codec: worst is \"%s\" (%s)\n", worstText->name.constData(),
                     qPrintable(worstText->where));
    }
    if (worstRoundTripText) {
        std::printf("codec.parse_pack.ratio_to_json_round_trip.worst_profile_text: %.2f\n", worstRoundTrip);
        std::fprintf(stderr, "bench_codec: worst round trip is \"%s\" (%s)\n",
                     worstRoundTripText->name.constData(), qPrintable(worstRoundTripText->where));
    }
    return 0;
}
