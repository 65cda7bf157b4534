#pragma once

#include "core/base/ErrorTrace.h"

#include <array>
#include <cstddef>

namespace pistora {

// A fixed-capacity array indexed from 1, so that "competitor 17" is Comp[17] and grid row n is
// list position n. An index outside 1..N throws ERangeError: the guarded routine that made the
// mistake logs it and returns its neutral result instead of writing past the end of the race.
template <typename T, int N>
class Array1 {
public:
    static_assert(N > 0);
    using value_type = T;

    static constexpr int low() { return 1; }
    static constexpr int high() { return N; }
    static constexpr int size() { return N; }

    T &operator[](int i)
    {
        check(i);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    const T &operator[](int i) const
    {
        check(i);
        return items_[static_cast<std::size_t>(i - 1)];
    }

    void fill(const T &value) { items_.fill(value); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const Array1 &other) const = default;

private:
    static void check(int i)
    {
        if (i < 1 || i > N)
            throw ERangeError("index " + std::to_string(i) + " outside 1.." + std::to_string(N));
    }

    std::array<T, static_cast<std::size_t>(N)> items_{};
};

} // namespace pistora
