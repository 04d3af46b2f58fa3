/*
 * Hands out zeroed memory from a list of calloc'ed pieces, of which only the last takes new bytes.
 * When that one has too little room, its tail stays unused and a new piece is started, so
 * addresses handed out earlier stay valid. On Linux each new piece is also offered to the kernel
 * for huge pages.
 */
#include "platform/db/paradox/Pieces.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace zdb::px {

void adviseLargeBuffer(void* data, qint64 size)
{
#ifdef Q_OS_LINUX
    constexpr uintptr_t Huge = uintptr_t(2) << 20;
    // The start is rounded up and the end down to 2 MB: 6 MB at address 3 MB gives the range 4 MB
    // to 8 MB.
    const uintptr_t from = (reinterpret_cast<uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(data) + uintptr_t(std::max<qint64>(size, 0))) & ~(Huge - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // only a hint
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void Pieces::Free::operator()(uint8_t* p) const { std::free(p); }

uint8_t* Pieces::append(qint64 size)
{
    if (pieces_.empty() || pieces_.back().capacity - pieces_.back().used < size) {
        constexpr qint64 First = qint64(64) << 10, Largest = qint64(8) << 20;
        const qint64 grown = pieces_.empty() ? First : std::min(pieces_.back().capacity * 2, Largest);
        // With a unit of 1000 the first piece holds 65536 / 1000 = 65 units, so 65000 bytes.
        const qint64 units = std::max<qint64>(1, std::max(grown, size) / unit_);
        Piece p;
        p.capacity = std::max(units * unit_, size);
        // calloc hands fresh memory of the system over as it is (zero), and zeroes only what it
        // takes back from memory freed before.
        p.data.reset(static_cast<uint8_t*>(std::calloc(size_t(p.capacity), 1)));
        if (!p.data)
            throw std::bad_alloc();
        adviseLargeBuffer(p.data.get(), p.capacity);
        pieces_.push_back(std::move(p));
    }
    Piece& p = pieces_.back();
    uint8_t* at = p.data.get() + p.used;
    p.used += size;
    size_ += size;
    return at;
}

void Pieces::unappend(qint64 size)
{
    Piece& p = pieces_.back();
    p.used -= size;
    size_ -= size;
    // append() clears nothing when it reuses room in a piece, so the bytes given back must be
    // zeroed here.
    std::memset(p.data.get() + p.used, 0, size_t(size));
}

}  // namespace zdb::px
