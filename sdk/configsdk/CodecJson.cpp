#include "CodecJson.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>

void CodecJson::copyBytes(const char* bytes, std::size_t length, char* field, std::size_t capacity)
{
    if (capacity == 0)
        return;
    std::size_t n = length;
    if (n > capacity - 1) {
        n = capacity - 1;
        // Step back over continuation bytes so that the cut falls before the
        // lead byte of a character, never inside it.
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(field, bytes, n);
    std::memset(field + n, 0, capacity - n);
}

void CodecJson::copyText(const QString& text, char* field, std::size_t capacity)
{
    const QByteArray bytes = text.toUtf8();
    copyBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()), field, capacity);
}

QString CodecJson::fieldText(const char* field, std::size_t capacity)
{
    std::size_t n = 0;
    while (n < capacity && field[n] != '\0')
        ++n;
    return QString::fromUtf8(field, static_cast<qsizetype>(n));
}

// ---------------------------------------------------------------------------
// Reading

namespace {

using CodecJson::Kind;
using CodecJson::Node;

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline const char* skipSpace(const char* p, const char* e)
{
    while (p < e && isSpace(*p))
        ++p;
    return p;
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

inline bool isContinuation(const char* p, const char* e)
{
    return p < e && (static_cast<unsigned char>(*p) & 0xC0) == 0x80;
}

// Steps over one UTF-8 character of two to four bytes at p (lead byte
// >= 0x80) and gives its code point; false for a byte sequence that is not
// well-formed UTF-8 (overlong forms, surrogates, past U+10FFFF, cut short).
bool stepUtf8(const char*& p, const char* e, char32_t* code = nullptr)
{
    const auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p[i]); };
    const unsigned char c = b(0);
    char32_t cp = 0;
    int length = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        if (!isContinuation(p + 1, e))
            return false;
        cp = c & 0x1F;
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        if (e - p < 3 || !isContinuation(p + 1, e) || !isContinuation(p + 2, e))
            return false;
        if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F))
            return false;
        cp = c & 0x0F;
        length = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
        if (e - p < 4 || !isContinuation(p + 1, e) || !isContinuation(p + 2, e) || !isContinuation(p + 3, e))
            return false;
        if ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F))
            return false;
        cp = c & 0x07;
        length = 4;
    } else {
        return false;
    }
    for (int i = 1; i < length; ++i)
        cp = (cp << 6) | (b(i) & 0x3F);
    p += length;
    if (code)
        *code = cp;
    return true;
}

// A string at p (just past its opening quote): checks it as Qt's reader
// does and leaves p past the closing quote. Escapes are checked for form
// only: \uXXXX needs four hex digits; any other escaped byte stands for itself.
bool scanString(const char*& p, const char* e, bool& escaped)
{
    escaped = false;
    while (p < e) {
        const char c = *p;
        if (c == '"') {
            ++p;
            return true;
        }
        if (c == '\\') {
            escaped = true;
            ++p;
            if (p == e)
                return false;
            if (*p == 'u') {
                if (e - p < 5)
                    return false;
                for (int i = 1; i <= 4; ++i)
                    if (hexValue(p[i]) < 0)
                        return false;
                p += 5;
            } else {
                ++p;
            }
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x80)
            ++p;
        else if (!stepUtf8(p, e))
            return false;
    }
    return false;
}

// A number at p, in the loose grammar Qt's reader scans ([-] digits [. digits]
// [e [+-] digits], then converted as a whole): a run of digits that fits 64
// bits is an integer, anything else a double or a failure.
bool scanNumber(const char*& p, const char* e, Node& node)
{
    const char* start = p;
    if (p < e && *p == '-')
        ++p;
    const char* digits = p;
    if (p < e && *p == '0')
        ++p;
    else
        while (p < e && isDigit(*p))
            ++p;
    bool whole = p > digits;
    if (p < e && *p == '.') {
        whole = false;
        ++p;
        while (p < e && isDigit(*p))
            ++p;
    }
    if (p < e && (*p == 'e' || *p == 'E')) {
        whole = false;
        ++p;
        if (p < e && (*p == '-' || *p == '+'))
            ++p;
        while (p < e && isDigit(*p))
            ++p;
    }
    if (p >= e)
        return false;   // a number never ends a text
    if (whole) {
        std::int64_t value = 0;
        const auto r = std::from_chars(start, p, value);
        bool ok = r.ec == std::errc() && r.ptr == p;
        if (!ok && r.ec == std::errc::result_out_of_range)
            value = QByteArrayView(start, p - start).toLongLong(&ok);   // Qt's own rule past the range
        if (ok) {
            node.kind = Kind::Integer;
            node.integer = value;
            return true;
        }
    }
    bool ok = false;
    const double d = QByteArrayView(start, p - start).toDouble(&ok);
    if (!ok)
        return false;
    // As Qt keeps it: a whole double that fits 64 bits is an integer.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d)) {
        node.kind = Kind::Integer;
        node.integer = static_cast<std::int64_t>(d);
        return true;
    }
    node.kind = Kind::Double;
    node.real = d;
    return true;
}

inline void appendCode(QString& out, char32_t code)
{
    if (code > 0xFFFF) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        out += QChar(static_cast<char16_t>(code));
    }
}

// Each thread keeps the node array of its last parse for the next one, so
// that a parse does not allocate (nor fault in fresh pages) once the array
// has grown to the texts the thread reads. Arrays past kKeptNodes are not kept.
constexpr std::size_t kKeptNodes = 1 << 15;

struct KeptNodes {
    std::unique_ptr<Node[]> nodes;
    std::size_t capacity = 0;
    bool inUse = false;
};

KeptNodes& keptNodes()
{
    static thread_local KeptNodes kept;
    return kept;
}

}  // namespace

CodecJson::Document::~Document()
{
    release();
}

void CodecJson::Document::release()
{
    if (m_cached)
        keptNodes().inUse = false;
    else
        delete[] m_nodes;
    m_nodes = nullptr;
    m_capacity = 0;
    m_cached = false;
}

bool CodecJson::Document::parse(const char* text, std::size_t length)
{
    if (length >= 0xffffffffu)
        return false;
    m_text = text;
    const char* p = text;
    const char* const e = text + length;
    // A byte order mark may open the text.
    if (e - p > 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB
        && static_cast<unsigned char>(p[2]) == 0xBF)
        p += 3;
    p = skipSpace(p, e);
    if (p == e || (*p != '{' && *p != '['))
        return false;

    // A node takes its first byte and the comma, colon or bracket after it;
    // only the last node of each container still open may lack the second.
    // So this many always suffice (the check below is a second guard).
    const std::size_t capacity = length / 2 + kMaxDepth + 2;
    release();
    KeptNodes& kept = keptNodes();
    if (!kept.inUse && capacity <= kKeptNodes) {
        if (kept.capacity < capacity) {
            kept.nodes.reset(new Node[capacity]);
            kept.capacity = capacity;
        }
        kept.inUse = true;
        m_cached = true;
        m_nodes = kept.nodes.get();
    } else {
        m_nodes = new Node[capacity];
    }
    m_capacity = capacity;
    Node* const nodes = m_nodes;
    std::uint32_t count = 0;
    std::uint32_t open[kMaxDepth];
    int depth = 0;

    const auto newNode = [&](Kind kind) -> Node* {
        if (count == capacity)
            return nullptr;
        Node* n = nodes + count;
        n->kind = kind;
        n->escaped = false;
        n->count = 0;
        ++count;
        n->end = count;
        return n;
    };

value:
    // p is at the first byte of a value.
    if (p == e)
        return false;
    switch (*p) {
    case '{':
    case '[': {
        if (depth == kMaxDepth)
            return false;
        const bool object = *p == '{';
        open[depth++] = count;
        if (!newNode(object ? Kind::Object : Kind::Array))
            return false;
        p = skipSpace(p + 1, e);
        if (p < e && *p == (object ? '}' : ']')) {
            ++p;
            goto close;
        }
        ++nodes[open[depth - 1]].count;
        if (object)
            goto member;
        goto value;
    }
    case '"': {
        Node* n = newNode(Kind::String);
        const char* s = ++p;
        if (!n || !scanString(p, e, n->escaped))
            return false;
        n->offset = static_cast<std::uint32_t>(s - text);
        n->length = static_cast<std::uint32_t>(p - 1 - s);
        goto next;
    }
    case 't':
        if (e - p < 4 || std::memcmp(p, "true", 4) != 0 || !newNode(Kind::True))
            return false;
        p += 4;
        goto next;
    case 'f':
        if (e - p < 5 || std::memcmp(p, "false", 5) != 0 || !newNode(Kind::False))
            return false;
        p += 5;
        goto next;
    case 'n':
        if (e - p < 4 || std::memcmp(p, "null", 4) != 0 || !newNode(Kind::Null))
            return false;
        p += 4;
        goto next;
    case ',':
    case ']':
    case '}':
        return false;
    default: {
        Node* n = newNode(Kind::Null);
        if (!n || !scanNumber(p, e, *n))
            return false;
        goto next;
    }
    }

member:
    // p is at the key of an object member.
    if (p == e || *p != '"')
        return false;
    {
        Node* key = newNode(Kind::String);
        const char* s = ++p;
        if (!key || !scanString(p, e, key->escaped))
            return false;
        key->offset = static_cast<std::uint32_t>(s - text);
        key->length = static_cast<std::uint32_t>(p - 1 - s);
    }
    p = skipSpace(p, e);
    if (p == e || *p != ':')
        return false;
    p = skipSpace(p + 1, e);
    goto value;

close:
    nodes[open[--depth]].end = count;

next:
    // A value has ended: a comma or the end of its container follows.
    if (depth == 0) {
        p = skipSpace(p, e);
        return p == e;
    }
    p = skipSpace(p, e);
    if (p == e)
        return false;
    {
        Node& parent = nodes[open[depth - 1]];
        const bool object = parent.kind == Kind::Object;
        if (*p == ',') {
            ++parent.count;
            p = skipSpace(p + 1, e);
            if (object)
                goto member;
            goto value;
        }
        if (*p != (object ? '}' : ']'))
            return false;
        ++p;
        goto close;
    }
}

QString CodecJson::Document::string(const Node& n) const
{
    const char* p = m_text + n.offset;
    const char* const e = p + n.length;
    if (!n.escaped)
        return QString::fromUtf8(p, static_cast<qsizetype>(n.length));
    // Decoded as Qt's reader decodes: \uXXXX gives that UTF-16 unit (a lone
    // surrogate stays as it is), any other escaped byte stands for itself.
    QString out;
    out.reserve(static_cast<qsizetype>(n.length));
    while (p < e) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\\') {
            const char x = p[1];
            p += 2;
            switch (x) {
            case 'b': out += QChar(0x08); break;
            case 'f': out += QChar(0x0C); break;
            case 'n': out += QChar(0x0A); break;
            case 'r': out += QChar(0x0D); break;
            case 't': out += QChar(0x09); break;
            case 'u': {
                char16_t unit = 0;
                for (int i = 0; i < 4; ++i)
                    unit = static_cast<char16_t>((unit << 4) | hexValue(p[i]));
                p += 4;
                out += QChar(unit);
                break;
            }
            default:
                out += QChar(static_cast<char16_t>(static_cast<unsigned char>(x)));
                break;
            }
        } else if (c < 0x80) {
            out += QChar(static_cast<char16_t>(c));
            ++p;
        } else {
            char32_t code = 0;
            stepUtf8(p, e, &code);   // checked by the parse
            appendCode(out, code);
        }
    }
    return out;
}

bool CodecJson::Document::escapedEquals(const Node& n, const char* key, std::size_t keyLength) const
{
    return string(n) == QLatin1String(key, static_cast<qsizetype>(keyLength));
}

// ---------------------------------------------------------------------------
// Writing

void CodecJson::appendString(std::string& out, const char* bytes, std::size_t length)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(bytes + from, i - from);
        from = i + 1;
        out += '\\';
        switch (c) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 0x08: out += 'b'; break;
        case 0x0C: out += 'f'; break;
        case 0x0A: out += 'n'; break;
        case 0x0D: out += 'r'; break;
        case 0x09: out += 't'; break;
        default:
            out += "u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            break;
        }
    }
    out.append(bytes + from, length - from);
    out += '"';
}

void CodecJson::appendInteger(std::string& out, std::int64_t value)
{
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<std::size_t>(r.ptr - digits));
}

void CodecJson::appendDouble(std::string& out, double value)
{
    // Qt keeps a whole double within 2^53 as an integer.
    constexpr double kExact = 9007199254740992.0;
    if (value >= -kExact && value <= kExact && value == std::trunc(value)) {
        appendInteger(out, static_cast<std::int64_t>(value));
        return;
    }
    const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    out.append(text.constData(), static_cast<std::size_t>(text.size()));
}

void CodecJson::Writer::appendField(const char* key, const char* field, std::size_t capacity, bool always)
{
    std::size_t n = 0;
    bool ascii = true;
    while (n < capacity && field[n] != '\0') {
        if (static_cast<unsigned char>(field[n]) >= 0x80)
            ascii = false;
        ++n;
    }
    std::string& out = m_buf->text;
    if (ascii) {
        if (n == 0 && !always)
            return;
        if (key)
            beginMember(key);
        appendString(out, field, n);
    } else {
        // Other bytes go as Qt reads them from the field: ill-formed
        // sequences become U+FFFD, a leading byte order mark goes.
        const QByteArray bytes = QString::fromUtf8(field, static_cast<qsizetype>(n)).toUtf8();
        if (bytes.isEmpty() && !always)
            return;
        if (key)
            beginMember(key);
        appendString(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (key)
        endMember();
}

bool CodecJson::Writer::finish()
{
    WriteBuffer& b = *m_buf;
    const std::size_t n = b.members.size() - m_base;
    if (n == 0) {
        b.text += '}';
        return false;
    }
    WriteBuffer::Member* const m = b.members.data() + m_base;
    bool ordered = true;
    for (std::size_t i = 1; i < n && ordered; ++i)
        ordered = std::strcmp(m[i - 1].key, m[i].key) < 0;
    if (!ordered) {
        // Stable insertion sort (objects are small), then the members are
        // written again in that order, the last of equal keys kept.
        for (std::size_t i = 1; i < n; ++i) {
            const WriteBuffer::Member x = m[i];
            std::size_t j = i;
            for (; j > 0 && std::strcmp(m[j - 1].key, x.key) > 0; --j)
                m[j] = m[j - 1];
            m[j] = x;
        }
        std::size_t region = m[0].start;   // the first member written has no comma
        for (std::size_t i = 1; i < n; ++i)
            region = std::min(region, m[i].start);
        b.scratch.assign(b.text, region, std::string::npos);
        b.text.resize(region);
        bool first = true;
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 1 < n && std::strcmp(m[i].key, m[i + 1].key) == 0)
                continue;
            if (!first)
                b.text += ',';
            first = false;
            b.text.append(b.scratch, m[i].start - region, m[i].end - m[i].start);
        }
    }
    b.members.resize(m_base);
    b.text += '}';
    return true;
}
