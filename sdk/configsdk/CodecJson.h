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
// How it works: ZQConfig_Parse reads the text with QJsonDocument and a Reader
// looks the record's keys up in its QJsonObject; ZQConfig_Pack fills a
// QJsonObject through a Writer and writes it with QJsonDocument's compact
// form (members sorted by key). Text fields go between their UTF-8 bytes
// and Qt's strings without loss: a leading U+FEFF stays, and a lone
// surrogate is kept in its three-byte form.
#pragma once

#include "ConfigCodecRegistry.h"
#include "BoundedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace CodecJson {

// Copies the UTF-8 bytes of text into field: at most capacity-1 bytes, cut at a
// character boundary, zero-filling the rest of the field. A lone surrogate
// takes the three bytes UTF-8 gives its code unit.
void copyText(const QString& text, char* field, std::size_t capacity);
// The text of a zero-terminated field (at most capacity bytes are read): the
// reverse of copyText; bytes that are not UTF-8 read as U+FFFD, as Qt reads them.
QString fieldText(const char* field, std::size_t capacity);
// The JSON string of a field that is not empty (fieldText, without a copy
// for an ASCII text).
QJsonValue fieldValue(const char* field, std::size_t length);

namespace detail {

template <class T, bool = std::is_enum_v<T>>
struct Underlying { using type = T; };
template <class T>
struct Underlying<T, true> { using type = std::underlying_type_t<T>; };
template <class T>
using UnderlyingT = typename Underlying<std::remove_cv_t<T>>::type;

template <class T>
constexpr bool isInteger = std::is_integral_v<UnderlyingT<T>> && !std::is_same_v<UnderlyingT<T>, bool>;

// A whole number that fits the field, from a JSON number.
template <class T>
bool integerFromJson(const QJsonValue& v, T& out)
{
    using U = UnderlyingT<T>;
    if (!v.isDouble())
        return false;
    const qint64 a = v.toInteger(0);
    if (a != v.toInteger(1))
        return false;   // not a whole number that fits 64 bits
    if constexpr (std::is_signed_v<U>) {
        if (a < static_cast<qint64>(std::numeric_limits<U>::min())
            || a > static_cast<qint64>(std::numeric_limits<U>::max()))
            return false;
    } else {
        if (a < 0 || static_cast<quint64>(a) > static_cast<quint64>(std::numeric_limits<U>::max()))
            return false;
    }
    out = static_cast<T>(static_cast<U>(a));
    return true;
}

template <class T>
bool integerToJson(const T& field, QJsonValue& out)
{
    using U = UnderlyingT<T>;
    const U value = static_cast<U>(field);
    if constexpr (!std::is_signed_v<U>) {
        if (static_cast<quint64>(value) > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            return false;
    }
    out = QJsonValue(static_cast<qint64>(value));
    return true;
}

template <class T>
bool realFromJson(const QJsonValue& v, T& out)
{
    static_assert(std::is_floating_point_v<T>, "real fields are float or double");
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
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

// Reads fields from a JSON object into a record. The first failure sticks and
// every later call does nothing; ok() tells the outcome.
class Reader
{
public:
    explicit Reader(const QJsonObject& object) : m_object(object), m_empty(object.isEmpty()) {}
    // An object is read; undefined or null reads as an empty object (every
    // field zero); any other value fails.
    explicit Reader(const QJsonValue& value)
    {
        if (value.isObject()) {
            m_object = value.toObject();
            m_empty = m_object.isEmpty();
        } else if (!value.isUndefined() && !value.isNull()) {
            m_ok = false;
        }
    }

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    // The caller made the record empty (zeroed) before the read: fields the
    // text leaves out are not cleared again.
    void readsIntoEmptyRecord() { m_fresh = true; }
    const QJsonObject& object() const { return m_object; }
    // The value under key; undefined when absent or null.
    QJsonValue value(const char* key) const
    {
        if (m_empty)
            return QJsonValue(QJsonValue::Undefined);   // most nested records are empty
        const QJsonValue v = m_object.value(QLatin1String(key));
        return v.isNull() ? QJsonValue(QJsonValue::Undefined) : v;
    }

    template <class T>
    void integer(const char* key, T& field)
    {
        static_assert(detail::isInteger<T>, "integer() takes integral or enum fields");
        if (!m_ok)
            return;
        if (m_empty) {
            field = T{};
            return;
        }
        const QJsonValue v = value(key);
        if (v.isUndefined())
            field = T{};
        else if (!detail::integerFromJson(v, field))
            m_ok = false;
    }

    template <class T>
    void flag(const char* key, T& field)
    {
        static_assert(std::is_integral_v<T>, "flag() takes bool or integral fields");
        if (!m_ok)
            return;
        if (m_empty) {
            field = T{};
            return;
        }
        const QJsonValue v = value(key);
        if (v.isUndefined())
            field = T{};
        else if (v.isBool())
            field = static_cast<T>(v.toBool() ? 1 : 0);
        else
            m_ok = false;
    }

    template <class T>
    void real(const char* key, T& field)
    {
        if (!m_ok)
            return;
        if (m_empty) {
            field = T{};
            return;
        }
        const QJsonValue v = value(key);
        if (v.isUndefined())
            field = T{};
        else if (!detail::realFromJson(v, field))
            m_ok = false;
    }

    void text(const char* key, char* field, std::size_t capacity)
    {
        if (!m_ok || capacity == 0)
            return;
        const QJsonValue v = m_empty ? QJsonValue(QJsonValue::Undefined) : value(key);
        if (v.isUndefined()) {
            if (!m_fresh)
                std::memset(field, 0, capacity);
        } else if (!readText(v, field, capacity)) {
            m_ok = false;
        }
    }
    template <std::size_t N>
    void text(const char* key, char (&field)[N]) { text(key, field, N); }

    template <class T, std::size_t N, class C, class F>
    void list(const char* key, T (&items)[N], C& count, F&& fn)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        QJsonArray a;
        if (!arrayValue(key, N, a))
            return;
        const std::size_t n = std::size_t(a.size());
        for (std::size_t i = 0; i < n && m_ok; ++i)
            readItem(a.at(qsizetype(i)), items[i], fn, m_fresh);
        if (!m_ok)
            return;
        if (!m_fresh)
            detail::zeroItems(items, n);
        setCount(count, n);
    }

    // Counted entries in a KapBoundedList: it ends up holding exactly the
    // entries of the text (a text with more than N fails).
    template <class T, std::size_t N, class C, class F>
    void list(const char* key, KapBoundedList<T, N>& items, C& count, F&& fn)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        QJsonArray a;
        if (!arrayValue(key, N, a))
            return;
        const std::size_t n = std::size_t(a.size());
        items.clear();   // every entry read starts empty
        items.resize(n);
        for (std::size_t i = 0; i < n && m_ok; ++i)
            readItem(a.at(qsizetype(i)), items[i], fn, true);
        if (m_ok)
            setCount(count, n);
    }

    template <class T, std::size_t N, class F>
    void array(const char* key, T (&items)[N], F&& fn)
    {
        QJsonArray a;
        if (!arrayValue(key, N, a))
            return;
        const std::size_t n = std::size_t(a.size());
        for (std::size_t i = 0; i < n && m_ok; ++i)
            readItem(a.at(qsizetype(i)), items[i], fn, m_fresh);
        if (m_ok && !m_fresh)
            detail::zeroItems(items, n);
    }

    template <class T, std::size_t N, class C>
    void values(const char* key, T (&items)[N], C& count)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        QJsonArray a;
        if (!readValues(key, items, a))
            return;
        setCount(count, std::size_t(a.size()));
    }

    template <class T, std::size_t N>
    void values(const char* key, T (&items)[N])
    {
        QJsonArray a;
        readValues(key, items, a);
    }

    template <std::size_t N, std::size_t L, class C>
    void texts(const char* key, char (&items)[N][L], C& count)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        QJsonArray a;
        if (!arrayValue(key, N, a))
            return;
        const std::size_t n = std::size_t(a.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (!readText(a.at(qsizetype(i)), items[i], L)) {
                m_ok = false;
                return;
            }
        }
        if (!m_fresh && n < N)
            std::memset(items[n], 0, (N - n) * L);   // the arrays follow one another
        setCount(count, n);
    }

    template <class T, class F>
    void record(const char* key, T& sub, F&& fn)
    {
        if (!m_ok)
            return;
        Reader in(value(key));
        in.m_fresh = m_fresh;
        if (in.ok())
            fn(in, sub);
        m_ok = in.ok();
    }

private:
    // Copies a JSON string into a text field; false for another type.
    static bool readText(const QJsonValue& v, char* field, std::size_t capacity)
    {
        if (!v.isString())
            return false;
        copyText(v.toString(), field, capacity);
        return true;
    }

    // Stores a list length in its count field; fails when the field cannot hold it.
    template <class C>
    void setCount(C& count, std::size_t n)
    {
        using U = detail::UnderlyingT<C>;
        if (static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<U>::max()))
            m_ok = false;
        else
            count = static_cast<C>(static_cast<U>(n));
    }

    // The array under key (empty when absent); false, failing the read, for
    // another type or more than capacity items, or after an earlier failure.
    bool arrayValue(const char* key, std::size_t capacity, QJsonArray& out)
    {
        if (!m_ok)
            return false;
        if (m_empty)
            return true;
        const QJsonValue v = value(key);
        if (v.isUndefined())
            return true;
        if (v.isArray())
            out = v.toArray();
        if (!v.isArray() || static_cast<std::size_t>(out.size()) > capacity) {
            m_ok = false;
            return false;
        }
        return true;
    }

    // The numbers of a values() array into items, the rest zeroed.
    template <class T, std::size_t N>
    bool readValues(const char* key, T (&items)[N], QJsonArray& a)
    {
        if (!arrayValue(key, N, a))
            return false;
        const std::size_t n = std::size_t(a.size());
        for (std::size_t i = 0; i < n && m_ok; ++i)
            readScalar(a.at(qsizetype(i)), items[i]);
        if (m_ok && !m_fresh)
            detail::zeroItems(items, n);
        return m_ok;
    }

    template <class T, class F>
    void readItem(const QJsonValue& v, T& item, F& fn, bool fresh)
    {
        Reader in(v);
        in.m_fresh = fresh;
        if (in.ok())
            fn(in, item);
        m_ok = in.ok();
    }

    template <class T>
    void readScalar(const QJsonValue& v, T& item)
    {
        if constexpr (std::is_floating_point_v<T>) {
            m_ok = detail::realFromJson(v, item);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (v.isBool())
                item = v.toBool();
            else
                m_ok = false;
        } else {
            static_assert(detail::isInteger<T>, "values() takes numbers");
            m_ok = detail::integerFromJson(v, item);
        }
    }

    QJsonObject m_object;
    bool m_empty = true;
    // The record read into is known to be empty (an entry of a bounded list
    // just made empty, or a part of one): zero fields need no clearing.
    bool m_fresh = false;
    bool m_ok = true;
};

// Writes the fields of a record into a JSON object, leaving out zero values.
// The first failure sticks; the object is not to be used after a failure.
class Writer
{
public:
    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    const QJsonObject& object() const { return m_object; }
    // A member written whatever its value.
    void set(const char* key, const QJsonValue& v) { m_object.insert(QLatin1String(key), v); }

    template <class T>
    void integer(const char* key, const T& field)
    {
        static_assert(detail::isInteger<T>, "integer() takes integral or enum fields");
        if (!m_ok || detail::UnderlyingT<T>(field) == 0)
            return;
        QJsonValue v;
        if (detail::integerToJson(field, v))
            set(key, v);
        else
            m_ok = false;
    }

    template <class T>
    void flag(const char* key, const T& field)
    {
        static_assert(std::is_integral_v<T>, "flag() takes bool or integral fields");
        if (m_ok && field)
            set(key, true);
    }

    template <class T>
    void real(const char* key, const T& field)
    {
        static_assert(std::is_floating_point_v<T>, "real fields are float or double");
        if (!m_ok || field == 0)
            return;
        if (!std::isfinite(field))
            m_ok = false;
        else
            set(key, static_cast<double>(field));
    }

    void text(const char* key, const char* field, std::size_t capacity)
    {
        if (!m_ok || capacity == 0)
            return;
        const std::size_t n = fieldLength(field, capacity);
        if (n)
            set(key, fieldValue(field, n));
    }
    template <std::size_t N>
    void text(const char* key, const char (&field)[N]) { text(key, field, N); }

    template <class T, std::size_t N, class C, class F>
    void list(const char* key, const T (&items)[N], const C& count, F&& fn)
    {
        writeCounted(key, count, N, [&](std::size_t i) { return writeItem(items[i], fn); });
    }

    // Counted entries in a KapBoundedList: count entries are written (count
    // past N fails; entries the list does not hold are written empty).
    template <class T, std::size_t N, class C, class F>
    void list(const char* key, const KapBoundedList<T, N>& items, const C& count, F&& fn)
    {
        writeCounted(key, count, N, [&](std::size_t i) { return writeItem(items[i], fn); });
    }

    template <class T, std::size_t N, class F>
    void array(const char* key, const T (&items)[N], F&& fn)
    {
        if (!m_ok)
            return;
        QJsonArray a;
        std::size_t empty = 0;   // empty items not written yet: trailing ones go
        for (std::size_t i = 0; i < N && m_ok; ++i) {
            const QJsonObject item = writeItem(items[i], fn);
            if (item.isEmpty()) {
                ++empty;
                continue;
            }
            for (; empty; --empty)
                a.append(QJsonObject());
            a.append(item);
        }
        if (m_ok && !a.isEmpty())
            set(key, a);
    }

    template <class T, std::size_t N, class C>
    void values(const char* key, const T (&items)[N], const C& count)
    {
        writeCounted(key, count, N, [&](std::size_t i) { return writeScalar(items[i]); });
    }

    template <class T, std::size_t N>
    void values(const char* key, const T (&items)[N])
    {
        std::size_t n = N;
        while (n > 0 && !(items[n - 1] != 0))
            --n;   // trailing zero items go
        if (!m_ok || n == 0)
            return;
        QJsonArray a;
        for (std::size_t i = 0; i < n && m_ok; ++i)
            a.append(writeScalar(items[i]));
        if (m_ok)
            set(key, a);
    }

    template <std::size_t N, std::size_t L, class C>
    void texts(const char* key, const char (&items)[N][L], const C& count)
    {
        writeCounted(key, count, N, [&](std::size_t i) { return fieldValue(items[i], fieldLength(items[i], L)); });
    }

    template <class T, class F>
    void record(const char* key, const T& sub, F&& fn)
    {
        if (!m_ok)
            return;
        const QJsonObject object = writeItem(sub, fn);
        if (m_ok && !object.isEmpty())
            set(key, object);
    }

private:
    static std::size_t fieldLength(const char* field, std::size_t capacity)
    {
        const void* end = std::memchr(field, 0, capacity);
        return end ? std::size_t(static_cast<const char*>(end) - field) : capacity;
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

    // An array member of the first `count` items (count checked against the
    // capacity), each the value of writeOne(i); no member when count is 0.
    template <class C, class W>
    void writeCounted(const char* key, const C& count, std::size_t capacity, W&& writeOne)
    {
        static_assert(detail::isInteger<C>, "the count is an integral field");
        std::size_t n = 0;
        if (!m_ok || !countOf(count, capacity, n) || n == 0)
            return;
        QJsonArray a;
        for (std::size_t i = 0; i < n && m_ok; ++i)
            a.append(writeOne(i));
        if (m_ok)
            set(key, a);
    }

    template <class T, class F>
    QJsonObject writeItem(const T& item, F& fn)
    {
        Writer out;
        fn(out, item);
        if (!out.ok())
            m_ok = false;
        return out.m_object;
    }

    template <class T>
    QJsonValue writeScalar(const T& item)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(item)) {
                m_ok = false;
                return QJsonValue();
            }
            return static_cast<double>(item);
        } else if constexpr (std::is_same_v<T, bool>) {
            return item;
        } else {
            static_assert(detail::isInteger<T>, "values() takes numbers");
            QJsonValue v;
            if (!detail::integerToJson(item, v))
                m_ok = false;
            return v;
        }
    }

    QJsonObject m_object;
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
