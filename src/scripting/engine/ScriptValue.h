#pragma once

#include "scripting/engine/MemoryBudget.h"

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
//
// An array made by a run counts what it holds against the run's memory budget: whatever
// changes its elements calls account() first, and the array gives its count back when the
// last reference to it goes.
struct ArrayObject
{
    explicit ArrayObject(Type element, std::shared_ptr<MemoryBudget> budget = {})
        : element(element), budget(std::move(budget))
    {
    }
    ArrayObject(const ArrayObject &) = delete;
    ArrayObject &operator=(const ArrayObject &) = delete;
    // Gives the count back; the texts of a big array are freed on a thread of their own, as
    // freeing millions of them takes longer than the window may wait (a run ending, Stop).
    ~ArrayObject();
    Type element;
    std::vector<std::int32_t> ints;  // Integer
    std::vector<double> doubles;     // Double
    std::vector<QString> strings;    // String
    std::vector<std::uint8_t> bools; // Boolean

    std::int64_t size() const;
    // Resizes, counting the change first (texts of dropped elements come back).
    void resize(std::int64_t n);
    void reserve(std::int64_t n); // room without elements: no memory is touched yet

    std::shared_ptr<MemoryBudget> budget; // null: not counted
    std::int64_t held = 0;                // bytes counted against the budget
    // Counts a change of `bytes` in what the array holds; past the budget nothing changes.
    void account(std::int64_t bytes)
    {
        if (budget)
            budget->charge(bytes);
        held += bytes;
    }
    // An element now holds `text`, or is about to let go of it: counted against the budget,
    // a long text shared with other holders once for all of them.
    void holdElement(const QString &text)
    {
        if (!budget)
            return;
        if (!countedOnce(text)) {
            account(textBytes(text));
            return;
        }
        budget->holdText(text);
        ++sharedTexts;
    }
    void dropElement(const QString &text)
    {
        if (!budget)
            return;
        if (!countedOnce(text)) {
            account(-textBytes(text));
            return;
        }
        budget->dropText(text);
        --sharedTexts;
    }
    std::int64_t sharedTexts = 0; // elements whose long texts the budget counts apart from `held`
    // Starts counting an array made outside the run (by a built-in) against `runBudget`.
    void adopt(std::shared_ptr<MemoryBudget> runBudget);
    // The bytes one element takes in its vector.
    std::int64_t slotBytes() const;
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
