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
// A record holding one of these is an object: reset it by assignment
// (`*record = Record{}`), never with memset, and copy it by assignment.
#pragma once

#include <cstddef>
#include <vector>

template <class T, std::size_t N>
class KapBoundedList
{
public:
    static constexpr std::size_t kCapacity = N;

    T& operator[](std::size_t i)
    {
        if (i >= N) {
            static thread_local T scratch;
            scratch = T{};
            return scratch;
        }
        if (i >= m_items.size())
            m_items.resize(i + 1);
        return m_items[i];
    }
    const T& operator[](std::size_t i) const
    {
        static const T empty{};
        return i < m_items.size() ? m_items[i] : empty;
    }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    static constexpr std::size_t capacity() { return N; }
    // Holds exactly n entries (new ones empty); refused past the capacity.
    bool resize(std::size_t n)
    {
        if (n > N)
            return false;
        m_items.resize(n);
        return true;
    }
    void clear() { m_items.clear(); }

    T* data() { return m_items.data(); }
    const T* data() const { return m_items.data(); }
    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};
