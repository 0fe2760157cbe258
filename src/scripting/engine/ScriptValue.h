#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace script {

// The types a script can name. Void is the "type" of a Sub's result; Exception is the type of
// the variable a Catch declares.
enum class Type : std::uint8_t { Void, Integer, Double, String, Boolean, Exception };

QString typeName(Type type);

// A one-dimensional array: elements 0 to Ubound. Arrays are shared by reference, as in the
// language: passing or assigning one never copies its elements.
struct ArrayObject
{
    explicit ArrayObject(Type element) : element(element) {}
    Type element;
    std::vector<std::int32_t> ints;  // Integer
    std::vector<double> doubles;     // Double
    std::vector<QString> strings;    // String
    std::vector<std::uint8_t> bools; // Boolean

    std::int64_t size() const;
    void resize(std::int64_t n);
};
using ArrayRef = std::shared_ptr<ArrayObject>;

// A value crossing between the engine and native code (intrinsic functions, the context's
// built-ins). Only the member of its type is meaningful.
struct Value
{
    Type type = Type::Void;
    bool isArray = false;
    std::int32_t i = 0;
    double d = 0;
    bool b = false;
    QString s;
    ArrayRef a;

    static Value integer(std::int32_t v);
    static Value real(double v);
    static Value text(QString v);
    static Value boolean(bool v);
    static Value array(ArrayRef v);
};

// Error numbers of the exceptions the engine raises while a script runs. A script's own
// Raise chooses any number.
enum RuntimeErrorNumber : int {
    ErrDivisionByZero = 1,
    ErrOutOfBounds = 2,
    ErrStackOverflow = 3,
    ErrInvalidArgument = 4,
    ErrOutOfMemory = 5,
    ErrBuiltinFailed = 6,
    ErrStepBudget = 8, // a host's step budget ran out (no Try catches it)
};

// A run-time exception: what Catch receives and what the host's run-time error event carries.
struct RuntimeError
{
    int number = 0;
    QString message;
    int line = -1; // zero-based source line where it was raised
};

// Thrown by a built-in of the context (or by any native function) to fail the call: the
// script sees it as a run-time exception it may catch with Try.
struct NativeFailure
{
    int number = ErrBuiltinFailed;
    QString message;
};

} // namespace script
