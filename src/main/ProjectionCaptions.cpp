/*
 * Supplies fixed caption lists whose positions are the indexes of the matching switches and
 * choices. Each list is built at its first call and kept until the program ends, so the returned
 * references stay valid. Reordering a list would put wrong names on the parameters without any
 * error.
 */
#include "main/ProjectionCaptions.h"

namespace ProjectionCaptions {

namespace {

QStringList list(std::initializer_list<const char *> captions)
{
    QStringList result;
    // UTF-8 matters for the plus-minus and sigma signs of Deviations, which a Latin-1 reading
    // would garble.
    for (const char *caption : captions)
        result << QString::fromUtf8(caption);
    return result;
}

} // namespace

const QStringList &Engines()
{
    static const QStringList captions = list({"Pool Temperature", "Parity", "Distribution"});
    return captions;
}

const QStringList &AnalysisTypes()
{
    static const QStringList captions =
        list({"Pattern Recognition (neural network)", "Deep Pattern Recognition (neural network)",
              "Forecast 1 (small segments)", "Forecast 2 (large segments)"});
    return captions;
}

const QStringList &Assertions()
{
    // "Calculations" has to stay last, at index 6: the parameter sheet puts the calculation ranges
    // right under it.
    static const QStringList captions = list({"Adjacent 2", "Repeat 1", "Prime 1+", "Factor of 3",
                                              "Triangular Numbers 1+", "Ulam Numbers 1+", "Calculations"});
    return captions;
}

const QStringList &Rejections()
{
    // "User Defined" has to stay last, at index 13, where the parameter sheet adds the rejection
    // list to it.
    static const QStringList captions =
        list({"Prior Drawn Numbers", "Adjacent 2+", "Adjacent 3+", "Adjacent 4+", "Skewed Hot",
              "Skewed Medium", "Skewed Cold", "Skewed Even", "Skewed Odd", "Skewed High", "Skewed Middle",
              "Skewed Low", "Repeat", "User Defined"});
    return captions;
}

const QStringList &Deviations()
{
    static const QStringList captions = list({"\u00b11 \u03c3", "\u00b12 \u03c3", "\u00b13 \u03c3"});
    return captions;
}

const QStringList &Limitations()
{
    static const QStringList captions =
        list({"Arithmetic Mean", "Geometric Mean", "Harmonic Mean", "Median", "Population (SD)", "Range",
              "Truncated Mean", "Variance (SD)", "Variance (SPD)", "Winsorized Mean"});
    return captions;
}

} // namespace ProjectionCaptions
