#pragma once

#include <utility>

namespace krov {

class MyMath {
public:
    template <class T>
    static void Swap(T& lhs, T& rhs) {
        std::swap(lhs, rhs);
    }

    // Three exclusive-or steps; a variable swapped with itself keeps its value.
    static void SwapInt(int& a, int& b) {
        if (&a == &b) return;
        a ^= b;
        b ^= a;
        a ^= b;
    }
};

}  // namespace krov
