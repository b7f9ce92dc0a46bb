// JSON field helpers for the codec's record kinds.
//
// One function describes the fields of a record once; it is instantiated with
// CodecJson::Reader (text -> record, R = Record) and CodecJson::Writer
// (record -> text, R = const Record), so both directions always agree.
//
//   // records/FooRecords.cpp
//   #include "CodecJson.h"
//   #include "FooRecords.h"
//
//   static constexpr auto codePoint = [](auto& io, auto& p) {   // item of a list
//       io.integer("x", p.x);
//       io.integer("y", p.y);
//   };
//   template <class Io, class R>
//   static void codeFoo(Io& io, R& r)
//   {
//       io.integer("channel", r.channel);        // any integral or enum field, range-checked
//       io.flag("enable", r.enable);              // bool or integral field <-> true/false
//       io.real("ratio", r.ratio);                // float or double
//       io.text("name", r.name);                  // char[N]: UTF-8, at most N-1 bytes
//       io.list("points", r.points, r.pointCount, codePoint);  // counted array of records
//                                                 // (or a KapBoundedList, sized to the text)
//       io.array("days", r.days, codeDay);        // fixed array of records, positions kept
//       io.values("codes", r.codes, r.codeCount); // counted array of numbers
//       io.values("limits", r.limits);            // fixed array of numbers
//       io.texts("names", r.names, r.nameCount);  // counted array of char[L] names
//       io.record("filter", r.filter, codeFilter);  // nested record (own JSON object)
//   }
//   KAP_REGISTER_RECORD_CODEC("Foo", FooRecord, codeFoo);
//
// Rules kept by every helper:
// - Parse writes every described field: a missing or null key gives the zero
//   value (empty text, count 0, zeroed items). Fields that are not described
//   (for example buffer pointers the caller fills) are left as they are.
// - A value of the wrong JSON type, a number outside the field's range, a list
//   longer than its capacity or a count outside 0..capacity fails the call.
// - Pack leaves out zero values, empty texts, empty lists and records whose
//   fields are all zero; fixed arrays drop their trailing zero items.
// - Unknown keys are ignored. The top-level key "params" is reserved: a text
//   whose root object holds a "params" object is read from that object (the
//   envelope of device replies).
// - Item functions are callables taking (io, item); wrap a function template
//   with KAP_CODEC_FN(name). Records that hold caller buffers must check the
//   pointer and size they are given (the fuzz target passes zeroed records).
// - A key given twice in one object reads as its last value.
//
// How it works: Document parses the whole text in place into one flat array
// of nodes (refusing what Qt's JSON reader refuses: the same grammar, UTF-8
// checks and nesting limit), and Reader looks keys up in those nodes by
// comparing bytes; strings are decoded only when a field reads them. Writer
// writes the text straight into one growing buffer, in the form Qt's compact
// JSON writer gives: members sorted by key, numbers and escapes as Qt writes
// them, so packed texts stay byte for byte what they always were.
#pragma once

#include "ConfigCodecRegistry.h"
#include "BoundedList.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace CodecJson {

// Copies the UTF-8 bytes of text into field: at most capacity-1 bytes, cut at a
// character boundary, zero-filling the rest of the field.
void copyText(const QString& text, char* field, std::size_t capacity);
// The same for UTF-8 bytes already at hand.
void copyBytes(const char* bytes, std::size_t length, char* field, std::size_t capacity);
// The text of a zero-terminated field (at most capacity bytes are read).
QString fieldText(const char* field, std::size_t capacity);

// ---------------------------------------------------------------------------
// Parsed text

enum class Kind : std::uint8_t { Null, False, True, Integer, Double, String, Array, Object };

// One value of a parsed text. The nodes of a document are stored in text
// order: a container's items (an object's key and value nodes, alternately)
// follow it, and `end` is the index past its whole subtree.
struct Node {
    Kind kind;
    bool escaped;           // a string holding backslash escapes
    std::uint32_t end;
    std::uint32_t count;    // items of an array, members of an object
    std::uint32_t offset;   // a string: its bytes between the quotes
    std::uint32_t length;
    union {
        std::int64_t integer;
        double real;
    };
};

constexpr std::uint32_t kNoNode = 0xffffffffu;

class Document
{
public:
    // Deepest nesting of arrays and objects a text may have.
    static constexpr int kMaxDepth = 1024;

    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    // Parses text (length bytes, read in place: it must outlive the
    // document). False for a text that is not JSON as Qt reads it (an array
    // or object at the root, optional byte order mark and white space).
    bool parse(const char* text, std::size_t length);

    const Node& node(std::uint32_t i) const { return m_nodes[i]; }
    // The decoded string of a String node.
    QString string(const Node& n) const;
    // The UTF-8 bytes of a String node without escapes, as Qt reads them: a
    // byte order mark opening the string is not part of it.
    const char* bytes(const Node& n, std::size_t& length) const
    {
        const char* p = m_text + n.offset;
        length = n.length;
        if (length >= 3 && static_cast<unsigned char>(p[0]) == 0xEF && static_cast<unsigned char>(p[1]) == 0xBB
            && static_cast<unsigned char>(p[2]) == 0xBF) {
            p += 3;
            length -= 3;
        }
        return p;
    }
    // Whether a String node decodes to the ASCII text key (keyLength bytes).
    bool equals(const Node& n, const char* key, std::size_t keyLength) const
    {
        if (n.escaped)
            return escapedEquals(n, key, keyLength);
        std::size_t length = 0;
        const char* p = bytes(n, length);
        return length == keyLength && std::memcmp(p, key, keyLength) == 0;
    }

private:
    bool escapedEquals(const Node& n, const char* key, std::size_t keyLength) const;

    void release();

    const char* m_text = nullptr;
    Node* m_nodes = nullptr;
    std::size_t m_capacity = 0;
    bool m_cached = false;   // m_nodes is the thread's kept array
};

namespace detail {

template <class T, bool = std::is_enum_v<T>>
struct Underlying { using type = T; };
template <class T>
struct Underlying<T, true> { using type = std::underlying_type_t<T>; };
template <class T>
using UnderlyingT = typename Underlying<std::remove_cv_t<T>>::type;

template <class T>
constexpr bool isInteger = std::is_integral_v<UnderlyingT<T>> && !std::is_same_v<UnderlyingT<T>, bool>;

// A whole number that fits 64 bits, from an integer or a double node.
inline bool wholeNumber(const Node& v, std::int64_t& out)
{
    if (v.kind == Kind::Integer) {
        out = v.integer;
        return true;
    }
    if (v.kind != Kind::Double)
        return false;
    const double d = v.real;
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        return false;
    out = static_cast<std::int64_t>(d);
    return static_cast<double>(out) == d;
}

template <class T>
bool integerFromNode(const Node& v, T& out)
{
    using U = UnderlyingT<T>;
    std::int64_t a = 0;
    if (!wholeNumber(v, a))
        return false;
    if constexpr (std::is_signed_v<U>) {
        if (a < static_cast<std::int64_t>(std::numeric_limits<U>::min())
            || a > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
            return false;
    } else {
        if (a < 0 || static_cast<std::uint64_t>(a) > static_cast<std::uint64_t>(std::numeric_limits<U>::max()))
            return false;
    }
    out = static_cast<T>(static_cast<U>(a));
    return true;
}

template <class T>
bool realFromNode(const Node& v, T& out)
{
    static_assert(std::is_floating_point_v<T>, "real fields are float or double");
    double d = 0;
    if (v.kind == Kind::Integer)
        d = static_cast<double>(v.integer);
    else if (v.kind == Kind::Double)
        d = v.real;
    else
        return false;
    if (!std::isfinite(d))
        return false;
    if constexpr (std::is_same_v<T, float>) {
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return false;
    }
    out = static_cast<T>(d);
    return true;
}

template <class T>
void zeroItem(T& item)
{
    if constexpr (std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>)
        std::memset(static_cast<void*>(&item), 0, sizeof(T));
    else
        item = T{};
}

template <class T, std::size_t N>
void zeroItems(T (&items)[N], std::size_t from)
{
    for (std::size_t i = from; i < N; ++i)
        zeroItem(items[i]);
}

}  // namespace detail

// Reads fields from an object of a parsed text into a record. The first
// failure sticks and every later call does nothing; ok() tells the outcome.
class Reader
{
public:
    // Reads the object at node; kNoNode or a null node reads as an empty
    // object (every field zero); any other value fails.
    Reader(const Document& document, std::uint32_t node) : m_doc(&document)
    {
        if (node == kNoNode || document.node(node).kind == Kind::Null)
            return;
        if (document.node(node).kind == Kind::Object)
            m_object = node;
        else
            m_ok = false;
    }

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    const Document& document() const { return *m_doc; }

    // The node of the value under key; kNoNode when absent or null. A key
    // given twice gives its last value.
    std::uint32_t find(const char* key) const
    {
        if (m_object == kNoNode)
            return kNoNode;
        const std::size_t length = std::strlen(key);
        const Document& doc = *m_doc;
        std::uint32_t found = kNoNode;
        std::uint32_t k = m_object + 1;
        for (std::uint32_t i = 0, n = doc.node(m_object).count; i < n; ++i) {
            if (doc.equals(doc.node(k), key, length))
                found = k + 1;
            k = doc.node(k + 1).end;
        }
        if (found != kNoNode && doc.node(found).kind == Kind::Null)
            return kNoNode;
        return found;
    }

    template <class T>
    void integer(const char* key, T& field)
    {
        static_assert(detail::isInteger<T>, "integer() takes integral or enum fields");
        if (!m_ok)
            return;
        const std::uint32_t v = find(key);
        if (v == kNoNode)
            field = T{};
        else if (!detail::integerFromNode(m_doc->node(v), field))
            m_ok = false;
    }

    template <class T>
    void flag(const char* key, T& field)
    {
        static_assert(std::is_integral_v<T>, "flag() takes bool or integral fields");
        if (!m_ok)
            return;
        const std::uint32_t v = find(key);
        if (v == kNoNode) {
            field = T{};
            return;
        }
        const Kind kind = m_doc->node(v).kind;
        if (kind == Kind::True || kind == Kind::False)
            field = static_cast<T>(kind == Kind::True ? 1 : 0);
        else
            m_ok = false;
    }

    template <class T>
    void real(const char* key, T& field)
    {
        if (!m_ok)
            return;
        const std::uint32_t v = find(key);
        if (v == kNoNode)
            field = T{};
        else if (!detail::realFromNode(m_doc->node(v), field))
            m_ok = false;
    }

    void text(const char* key, char* field, std::size_t capacity)
    {
        if (!m_ok || capacity == 0)
            return;
        const std::uint32_t v = find(key);
        if (v == kNoNode)
            std::memset(field, 0, capacity);
        else if (!readText(m_doc->node(v), field, capacity))
            m_ok = false;
    }
    template <std::size_t N>
    void text(const char* key, char (&field)[N]) { text(key, field, N); }

    template <class T, std::size_t N, class C, class F>
    void list(const char* key, T (&items)[N], C& count, F&& fn)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        if (!m_ok)
            return;
        std::uint32_t n = 0;
        const std::uint32_t a = arrayValue(key, N, n);
        if (!m_ok)
            return;
        std::uint32_t at = a + 1;
        for (std::uint32_t i = 0; i < n && m_ok; ++i, at = m_doc->node(at).end)
            readItem(at, items[i], fn);
        if (!m_ok)
            return;
        detail::zeroItems(items, n);
        setCount(count, n);
    }

    // Counted entries in a KapBoundedList: it ends up holding exactly the
    // entries of the text (a text with more than N fails).
    template <class T, std::size_t N, class C, class F>
    void list(const char* key, KapBoundedList<T, N>& items, C& count, F&& fn)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        if (!m_ok)
            return;
        std::uint32_t n = 0;
        const std::uint32_t a = arrayValue(key, N, n);
        if (!m_ok)
            return;
        items.clear();   // every entry read starts empty
        items.resize(n);
        std::uint32_t at = a + 1;
        for (std::uint32_t i = 0; i < n && m_ok; ++i, at = m_doc->node(at).end)
            readItem(at, items[i], fn);
        if (m_ok)
            setCount(count, n);
    }

    template <class T, std::size_t N, class F>
    void array(const char* key, T (&items)[N], F&& fn)
    {
        if (!m_ok)
            return;
        std::uint32_t n = 0;
        const std::uint32_t a = arrayValue(key, N, n);
        if (!m_ok)
            return;
        std::uint32_t at = a + 1;
        for (std::uint32_t i = 0; i < n && m_ok; ++i, at = m_doc->node(at).end)
            readItem(at, items[i], fn);
        if (m_ok)
            detail::zeroItems(items, n);
    }

    template <class T, std::size_t N, class C>
    void values(const char* key, T (&items)[N], C& count)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        if (!m_ok)
            return;
        std::uint32_t n = 0;
        const std::uint32_t a = arrayValue(key, N, n);
        if (!m_ok)
            return;
        std::uint32_t at = a + 1;
        for (std::uint32_t i = 0; i < n && m_ok; ++i, at = m_doc->node(at).end)
            readScalar(m_doc->node(at), items[i]);
        if (!m_ok)
            return;
        detail::zeroItems(items, n);
        setCount(count, n);
    }

    template <class T, std::size_t N>
    void values(const char* key, T (&items)[N])
    {
        if (!m_ok)
            return;
        std::uint32_t n = 0;
        const std::uint32_t a = arrayValue(key, N, n);
        if (!m_ok)
            return;
        std::uint32_t at = a + 1;
        for (std::uint32_t i = 0; i < n && m_ok; ++i, at = m_doc->node(at).end)
            readScalar(m_doc->node(at), items[i]);
        if (m_ok)
            detail::zeroItems(items, n);
    }

    template <std::size_t N, std::size_t L, class C>
    void texts(const char* key, char (&items)[N][L], C& count)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        if (!m_ok)
            return;
        std::uint32_t n = 0;
        const std::uint32_t a = arrayValue(key, N, n);
        if (!m_ok)
            return;
        std::uint32_t at = a + 1;
        for (std::uint32_t i = 0; i < n; ++i, at = m_doc->node(at).end) {
            if (!readText(m_doc->node(at), items[i], L)) {
                m_ok = false;
                return;
            }
        }
        for (std::size_t i = n; i < N; ++i)
            std::memset(items[i], 0, L);
        setCount(count, n);
    }

    template <class T, class F>
    void record(const char* key, T& sub, F&& fn)
    {
        if (!m_ok)
            return;
        Reader in(*m_doc, find(key));
        if (in.ok())
            fn(in, sub);
        m_ok = in.ok();
    }

private:
    // Copies a String node into a text field; false for another kind.
    bool readText(const Node& v, char* field, std::size_t capacity) const
    {
        if (v.kind != Kind::String)
            return false;
        if (v.escaped) {
            copyText(m_doc->string(v), field, capacity);
        } else {
            std::size_t length = 0;
            const char* p = m_doc->bytes(v, length);
            copyBytes(p, length, field, capacity);
        }
        return true;
    }

    // Stores a list length in its count field; fails when the field cannot hold it.
    template <class C>
    void setCount(C& count, std::uint32_t n)
    {
        using U = detail::UnderlyingT<C>;
        if (static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<U>::max()))
            m_ok = false;
        else
            count = static_cast<C>(static_cast<U>(n));
    }

    // The array node under key and its item count (0 when absent); fails for
    // another type or more than capacity items.
    std::uint32_t arrayValue(const char* key, std::size_t capacity, std::uint32_t& count)
    {
        count = 0;
        const std::uint32_t v = find(key);
        if (v == kNoNode)
            return kNoNode;
        const Node& a = m_doc->node(v);
        if (a.kind != Kind::Array || a.count > capacity) {
            m_ok = false;
            return kNoNode;
        }
        count = a.count;
        return v;
    }

    template <class T, class F>
    void readItem(std::uint32_t node, T& item, F& fn)
    {
        Reader in(*m_doc, node);
        if (in.ok())
            fn(in, item);
        m_ok = in.ok();
    }

    template <class T>
    void readScalar(const Node& v, T& item)
    {
        if constexpr (std::is_floating_point_v<T>) {
            m_ok = detail::realFromNode(v, item);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (v.kind == Kind::True || v.kind == Kind::False)
                item = v.kind == Kind::True;
            else
                m_ok = false;
        } else {
            static_assert(detail::isInteger<T>, "values() takes numbers");
            m_ok = detail::integerFromNode(v, item);
        }
    }

    const Document* m_doc;
    std::uint32_t m_object = kNoNode;
    bool m_ok = true;
};

// ---------------------------------------------------------------------------
// Text written

// The text being written and the members of the objects still open. One
// buffer serves a whole pack; Writers of nested objects share it.
struct WriteBuffer {
    struct Member {
        const char* key;
        std::size_t mark;    // where the member began, before its comma
        std::size_t start;   // where its key begins
        std::size_t end;     // past its value
    };
    std::string text;
    std::vector<Member> members;
    std::string scratch;   // members being put in order

    void clear()
    {
        text.clear();
        members.clear();
    }
};

// Appends bytes as a JSON string, escaped as Qt's writer does (the quote,
// backslash and control characters; everything else as it stands).
void appendString(std::string& out, const char* bytes, std::size_t length);
// Appends a number as Qt's writer does: a whole double of at most 2^53 as
// an integer, any other in the shortest form that reads back the same.
void appendDouble(std::string& out, double value);
void appendInteger(std::string& out, std::int64_t value);

// Writes the fields of a record as one JSON object, leaving out zero values.
// The first failure sticks; the text is not to be used after a failure.
class Writer
{
public:
    // Opens an object at the end of buffer's text.
    explicit Writer(WriteBuffer& buffer) : m_buf(&buffer), m_base(buffer.members.size())
    {
        buffer.text += '{';
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    // Closes the object (members put in key order, a key written twice
    // keeping its last value); true when it has members. Called once.
    bool finish();

    // Building blocks for record forms the helpers below do not cover: a
    // member is begun (its key written), its value appended to text(), then
    // ended or dropped (its key and value taken back out).
    std::string& text() { return m_buf->text; }
    void beginMember(const char* key)
    {
        WriteBuffer& b = *m_buf;
        WriteBuffer::Member m{key, b.text.size(), 0, 0};
        if (b.members.size() > m_base)
            b.text += ',';
        m.start = b.text.size();
        appendString(b.text, key, std::strlen(key));
        b.text += ':';
        b.members.push_back(m);
    }
    void endMember() { m_buf->members.back().end = m_buf->text.size(); }
    void dropMember()
    {
        m_buf->text.resize(m_buf->members.back().mark);
        m_buf->members.pop_back();
    }
    // A nested object, opened at the end of the text (a member's value or an
    // array item); finish() it before writing on here.
    Writer child() { return Writer(*m_buf); }

    // A number or a string member written whatever its value.
    void number(const char* key, std::int64_t value)
    {
        beginMember(key);
        appendInteger(m_buf->text, value);
        endMember();
    }
    void string(const char* key, const char* bytes, std::size_t length)
    {
        beginMember(key);
        appendString(m_buf->text, bytes, length);
        endMember();
    }

    template <class T>
    void integer(const char* key, const T& field)
    {
        static_assert(detail::isInteger<T>, "integer() takes integral or enum fields");
        if (!m_ok || detail::UnderlyingT<T>(field) == 0)
            return;
        std::int64_t v = 0;
        if (integerValue(field, v))
            number(key, v);
        else
            m_ok = false;
    }

    template <class T>
    void flag(const char* key, const T& field)
    {
        static_assert(std::is_integral_v<T>, "flag() takes bool or integral fields");
        if (m_ok && field) {
            beginMember(key);
            m_buf->text += "true";
            endMember();
        }
    }

    template <class T>
    void real(const char* key, const T& field)
    {
        static_assert(std::is_floating_point_v<T>, "real fields are float or double");
        if (!m_ok || field == 0)
            return;
        if (!std::isfinite(field)) {
            m_ok = false;
            return;
        }
        beginMember(key);
        appendDouble(m_buf->text, static_cast<double>(field));
        endMember();
    }

    void text(const char* key, const char* field, std::size_t capacity)
    {
        if (!m_ok || capacity == 0)
            return;
        appendField(key, field, capacity, false);
    }
    template <std::size_t N>
    void text(const char* key, const char (&field)[N]) { text(key, field, N); }

    template <class T, std::size_t N, class C, class F>
    void list(const char* key, const T (&items)[N], const C& count, F&& fn)
    {
        writeList(key, items, count, N, fn);
    }

    // Counted entries in a KapBoundedList: count entries are written (count
    // past N fails; entries the list does not hold are written empty).
    template <class T, std::size_t N, class C, class F>
    void list(const char* key, const KapBoundedList<T, N>& items, const C& count, F&& fn)
    {
        writeList(key, items, count, N, fn);
    }

    template <class T, std::size_t N, class F>
    void array(const char* key, const T (&items)[N], F&& fn)
    {
        writeTrimmed(key, N, [&](std::size_t i) { return writeItem(items[i], fn); });
    }

    template <class T, std::size_t N, class C>
    void values(const char* key, const T (&items)[N], const C& count)
    {
        writeCounted(key, count, N, [&](std::size_t i) { writeScalar(items[i]); });
    }

    template <class T, std::size_t N>
    void values(const char* key, const T (&items)[N])
    {
        writeTrimmed(key, N, [&](std::size_t i) { return writeScalar(items[i]); });
    }

    template <std::size_t N, std::size_t L, class C>
    void texts(const char* key, const char (&items)[N][L], const C& count)
    {
        writeCounted(key, count, N, [&](std::size_t i) { appendField(nullptr, items[i], L, true); });
    }

    template <class T, class F>
    void record(const char* key, const T& sub, F&& fn)
    {
        if (!m_ok)
            return;
        beginMember(key);
        Writer out(*m_buf);
        fn(out, sub);
        const bool any = out.finish();
        if (!out.ok())
            m_ok = false;
        if (any)
            endMember();
        else
            dropMember();
    }

private:
    template <class T>
    static bool integerValue(const T& field, std::int64_t& out)
    {
        using U = detail::UnderlyingT<T>;
        const U value = static_cast<U>(field);
        if constexpr (!std::is_signed_v<U>) {
            if (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return false;
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }

    template <class C>
    bool countOf(const C& count, std::size_t capacity, std::size_t& n)
    {
        const auto c = static_cast<detail::UnderlyingT<C>>(count);
        if (c < 0 || static_cast<unsigned long long>(c) > capacity) {
            m_ok = false;   // the record claims more items than it holds
            return false;
        }
        n = static_cast<std::size_t>(c);
        return true;
    }

    template <class L, class C, class F>
    void writeList(const char* key, const L& items, const C& count, std::size_t capacity, F& fn)
    {
        writeCounted(key, count, capacity, [&](std::size_t i) { writeItem(items[i], fn); });
    }

    // An array member of the first `count` items (count checked against the
    // capacity), each written by writeOne(i); no member when count is 0.
    template <class C, class W>
    void writeCounted(const char* key, const C& count, std::size_t capacity, W&& writeOne)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        std::size_t n = 0;
        if (!m_ok || !countOf(count, capacity, n) || n == 0)
            return;
        std::string& out = m_buf->text;
        beginMember(key);
        out += '[';
        for (std::size_t i = 0; i < n && m_ok; ++i) {
            if (i)
                out += ',';
            writeOne(i);
        }
        out += ']';
        endMember();
    }

    // An array member of a fixed array's n items, each written by writeOne(i)
    // (true when the item is not zero): trailing zero items go, and the
    // member goes when no item is left.
    template <class W>
    void writeTrimmed(const char* key, std::size_t n, W&& writeOne)
    {
        if (!m_ok)
            return;
        std::string& out = m_buf->text;
        beginMember(key);
        out += '[';
        const std::size_t first = out.size();
        std::size_t kept = first;
        for (std::size_t i = 0; i < n && m_ok; ++i) {
            if (i)
                out += ',';
            if (writeOne(i))
                kept = out.size();
        }
        if (kept == first) {
            dropMember();
            return;
        }
        out.resize(kept);
        out += ']';
        endMember();
    }

    // Writes an item object; true when it has members.
    template <class T, class F>
    bool writeItem(const T& item, F& fn)
    {
        Writer out(*m_buf);
        fn(out, item);
        const bool any = out.finish();
        if (!out.ok())
            m_ok = false;
        return any;
    }

    // Writes a number of a values() array; true when it is not zero.
    template <class T>
    bool writeScalar(const T& item)
    {
        std::string& out = m_buf->text;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(item)) {
                m_ok = false;
                return false;
            }
            appendDouble(out, static_cast<double>(item));
            return item != 0;
        } else if constexpr (std::is_same_v<T, bool>) {
            out += item ? "true" : "false";
            return item;
        } else {
            static_assert(detail::isInteger<T>, "values() takes numbers");
            std::int64_t v = 0;
            if (!integerValue(item, v)) {
                m_ok = false;
                return false;
            }
            appendInteger(out, v);
            return v != 0;
        }
    }

    // Writes the text of a zero-terminated field: as a member under key
    // (left out when empty) or, without a key, as an array item (always).
    void appendField(const char* key, const char* field, std::size_t capacity, bool always);

    WriteBuffer* m_buf;
    std::size_t m_base;   // index of this object's first member in m_buf->members
    bool m_ok = true;
};

}  // namespace CodecJson

// Wraps a function template so it can be passed as an item function.
#define KAP_CODEC_FN(fn) [](auto& io_, auto& item_) { fn(io_, item_); }

// Registers a record kind whose fields codeFn describes (see the top of this file).
#define KAP_REGISTER_RECORD_CODEC(nameText, RecordType, codeFn)                                  \
    static const bool KAP_CONFIG_CODEC_CAT(s_kapCodecRegistered_, __LINE__) =                   \
        ConfigCodecRegistry::add({nameText, sizeof(RecordType),                                  \
            [](CodecJson::Reader& in_, void* record_) -> bool {                                  \
                codeFn(in_, *static_cast<RecordType*>(record_));                                 \
                return in_.ok();                                                                 \
            },                                                                                   \
            [](CodecJson::Writer& out_, const void* record_) -> bool {                           \
                codeFn(out_, *static_cast<const RecordType*>(record_));                          \
                return out_.ok();                                                                \
            },                                                                                   \
            []() -> void* { return new RecordType(); },                                          \
            [](void* record_) { delete static_cast<RecordType*>(record_); }})
