#pragma once
// Memory for table files of many megabytes, built or read whole.
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

namespace zdb::px {

// Asks the system to back the whole 2 MB pages within [data, data + size) by huge pages: the
// first touch of a fresh buffer then faults once per 2 MB instead of once per 4 KB, which on a
// virtual machine is most of the cost of filling it. Does nothing where it is not supported.
void adviseLargeBuffer(void* data, qint64 size);

// Bytes appended in pieces that never move, so that a growing file is never copied and a part
// once handed out stays where it is. Pieces grow from 64 KB to 8 MB, each a whole number of
// `unit` bytes; a part larger than a piece gets a piece of its own.
class Pieces {
public:
    explicit Pieces(qint64 unit = 1) : unit_(unit) {}

    // `size` bytes more at the end, all zero; contiguous in memory.
    uint8_t* append(qint64 size);
    // Takes back the last append of `size` bytes (zeroed again for the next append).
    void unappend(qint64 size);
    qint64 size() const { return size_; }
    // Calls f(data, bytes) for each piece in order; stops when it returns false.
    template <class F>
    bool forEach(F f) const
    {
        for (const Piece& p : pieces_)
            if (p.used > 0 && !f(p.data.get(), p.used))
                return false;
        return true;
    }

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };
    struct Piece {
        std::unique_ptr<uint8_t[], Free> data;
        qint64 capacity = 0, used = 0;
    };
    std::vector<Piece> pieces_;
    qint64 unit_ = 1, size_ = 0;
};

}  // namespace zdb::px
