// Entries of a record that holds up to N of them, sized to what the device
// sent. It replaces a fixed array of capacity N: items are read and written
// as `field[i]` with the record's count field beside it, but only the entries
// in use take memory, and a record is not allocated and cleared at its full
// capacity on every parse. The capacity is a limit the codec checks (a text
// with more entries fails, as before).
//
// Writing field[i] for i below N makes room up to i; reading past the
// entries held gives an empty entry. An index at or past N (a fault of the
// caller) reads an empty entry and writes to a scratch entry, never outside
// the list.
//
// Like the array it replaces, an entry stays where it is for the life of the
// list: the list never frees an entry before it goes itself, and shrinking, clearing or
// assigning the list (also `*record = Record{}`) empties entries in place.
// So a pointer to an entry (a page keeping its current scene) stays valid
// across a new parse and sees the new content.
//
// A record holding one of these is an object: reset it by assignment
// (`*record = Record{}`), never with memset, and copy it by assignment.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace KapBoundedListDetail {

// The memory of entries that lists have let go, kept (up to kKept per entry
// type, for the whole process) for the next lists. A record made, filled and
// dropped on every load then reuses memory that is already in place instead
// of taking fresh pages from the system each time (which cost more than
// reading the text). One store for all threads: loads run on any thread of a
// pool, and a store per thread would keep that memory once per thread.
// Entries are constructed and destroyed as usual; only their memory is kept.
template <class T>
class EntryMemory
{
public:
    static constexpr std::size_t kKept = 64;

    static T* make()
    {
        void* raw = nullptr;
        if (!s_gone) {
            Store& kept = store();
            std::lock_guard<std::mutex> lock(kept.mutex);
            if (!kept.blocks.empty()) {
                raw = kept.blocks.back();
                kept.blocks.pop_back();
            }
        }
        if (!raw)
            raw = ::operator new(sizeof(T));
        try {
            return new (raw) T();   // value-initialised: an empty entry
        } catch (...) {
            ::operator delete(raw);
            throw;
        }
    }

    static void release(T* entry)
    {
        entry->~T();
        if (!s_gone) {
            Store& kept = store();
            std::lock_guard<std::mutex> lock(kept.mutex);
            if (kept.blocks.size() < kKept) {
                kept.blocks.push_back(entry);
                return;
            }
        }
        ::operator delete(static_cast<void*>(entry));
    }

private:
    struct Store {
        std::mutex mutex;
        std::vector<void*> blocks;
        ~Store()
        {
            s_gone = true;   // lists that go after this (at exit) free their memory
            for (void* raw : blocks)
                ::operator delete(raw);
        }
    };
    static Store& store()
    {
        static Store s;
        return s;
    }
    static inline std::atomic<bool> s_gone{false};
};

template <class T>
struct EntryRelease {
    void operator()(T* entry) const { EntryMemory<T>::release(entry); }
};

}  // namespace KapBoundedListDetail

template <class T, std::size_t N>
class KapBoundedList
{
public:
    static constexpr std::size_t kCapacity = N;

    KapBoundedList() = default;
    KapBoundedList(const KapBoundedList& other) { assign(other); }
    KapBoundedList(KapBoundedList&& other) { assign(other); }
    KapBoundedList& operator=(const KapBoundedList& other)
    {
        if (this != &other)
            assign(other);
        return *this;
    }
    KapBoundedList& operator=(KapBoundedList&& other)
    {
        if (this != &other)
            assign(other);
        return *this;
    }

    T& operator[](std::size_t i)
    {
        if (i >= N) {
            static thread_local T scratch;
            scratch = T{};
            return scratch;
        }
        if (i >= m_size)
            resize(i + 1);
        return *m_items[i];
    }
    const T& operator[](std::size_t i) const
    {
        static const T empty{};
        return i < m_size ? *m_items[i] : empty;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    static constexpr std::size_t capacity() { return N; }
    // Holds exactly n entries (new ones empty, dropped ones emptied in
    // place); refused past the capacity.
    bool resize(std::size_t n)
    {
        if (n > N)
            return false;
        while (m_items.size() < n)
            m_items.emplace_back(KapBoundedListDetail::EntryMemory<T>::make());
        for (std::size_t i = n; i < m_size; ++i)
            *m_items[i] = T{};
        m_size = n;
        return true;
    }
    void clear() { resize(0); }

private:
    void assign(const KapBoundedList& other)
    {
        const std::size_t n = other.m_size;
        while (m_items.size() < n)
            m_items.emplace_back(KapBoundedListDetail::EntryMemory<T>::make());
        for (std::size_t i = 0; i < n; ++i)
            *m_items[i] = *other.m_items[i];
        for (std::size_t i = n; i < m_size; ++i)
            *m_items[i] = T{};
        m_size = n;
    }

    // Each entry lives on its own and is never freed before the list, so it
    // keeps its address however the list grows. An empty list owns no
    // memory (all its bytes are zero).
    std::vector<std::unique_ptr<T, KapBoundedListDetail::EntryRelease<T>>> m_items;
    std::size_t m_size = 0;   // entries in use
};
