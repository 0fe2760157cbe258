#pragma once

#include <cmath>
#include <optional>

// The sample deviation and variance (over N - 1) and the population ones (over N) of a list
// of values, worked out plainly in double precision, for tests to hold the program's
// single-precision statistics against; none where there are too few values.
struct ReferenceSpread
{
    std::optional<double> sampleDeviation, sampleVariance, populationDeviation, populationVariance;

    template <typename Values> static ReferenceSpread of(const Values &values)
    {
        ReferenceSpread spread;
        const double n = double(values.size());
        if (n < 1)
            return spread;
        double mean = 0;
        for (const auto x : values)
            mean += double(x) / n;
        double squares = 0;
        for (const auto x : values)
            squares += (double(x) - mean) * (double(x) - mean);
        spread.populationVariance = squares / n;
        spread.populationDeviation = std::sqrt(squares / n);
        if (n >= 2) {
            spread.sampleVariance = squares / (n - 1);
            spread.sampleDeviation = std::sqrt(squares / (n - 1));
        }
        return spread;
    }

    // Whether `shown` is `expected` as a cell of three decimals shows it (within single
    // precision's last digits for large values).
    static bool shows(double shown, double expected)
    {
        return std::abs(shown - expected) <= 0.0006 + 1e-6 * std::abs(expected);
    }
};
