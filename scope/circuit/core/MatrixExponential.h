#pragma once

#include <array>

// A small square matrix held in place: the circuit models build theirs
// without touching the heap.
struct SmallMatrix {
    static constexpr int kMaxOrder = 20;

    explicit SmallMatrix(int order) : n(order) {}
    static SmallMatrix Identity(int order);

    double& operator()(int row, int col) { return a[row][col]; }
    double operator()(int row, int col) const { return a[row][col]; }

    int n;
    std::array<std::array<double, kMaxOrder>, kMaxOrder> a{};
};

// e^M - I, by scaling and squaring with the [10/10] Padé approximant: the
// norm is halved until it is at most 1/2, where the approximant is exact to
// far below a double's precision, then squared back up, each square
// (I + F)² - I taken as 2F + F². Kept apart from I, a slow decay next to a
// stiff one (e^-1e-6 beside e^-1e8, where the halving goes 28 times) keeps
// its full precision; e^M itself would lose half of it.
SmallMatrix ExponentialMinusIdentity(const SmallMatrix& m);
