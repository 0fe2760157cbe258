#pragma once

#include <stdexcept>
#include <string>

// The kinds of runtime error the program raises. The error report names each by its
// two-character kind code; the table lives with the report (ExceptionType).

class RuntimeException : public std::runtime_error
{
public:
    explicit RuntimeException(const std::string &what = "runtime error") : std::runtime_error(what) {}
};

#define QV_RUNTIME_ERROR(Name)                                                               \
    class Name : public RuntimeException                                                     \
    {                                                                                        \
    public:                                                                                  \
        explicit Name(const std::string &what = #Name) : RuntimeException(what) {}           \
    };

QV_RUNTIME_ERROR(FunctionNotFoundException)      // 01
QV_RUNTIME_ERROR(IllegalCastException)           // 02
QV_RUNTIME_ERROR(KeyNotFoundException)           // 05
QV_RUNTIME_ERROR(NilObjectException)             // 06
QV_RUNTIME_ERROR(OutOfBoundsException)           // 09
QV_RUNTIME_ERROR(OutOfMemoryException)           // 0A
QV_RUNTIME_ERROR(ScriptEngineRunningException)   // 0B
QV_RUNTIME_ERROR(RegExException)                 // 0C
QV_RUNTIME_ERROR(StackOverflowException)         // 11
QV_RUNTIME_ERROR(ThreadAlreadyRunningException)  // 12
QV_RUNTIME_ERROR(TypeMismatchException)          // 13
QV_RUNTIME_ERROR(UnsupportedFormatException)     // 14
QV_RUNTIME_ERROR(XmlException)                   // 15
QV_RUNTIME_ERROR(XmlReaderException)             // 16
QV_RUNTIME_ERROR(XmlStreamException)             // 17
QV_RUNTIME_ERROR(IOException)                    // no code of its own: reported by its name

#undef QV_RUNTIME_ERROR

// Raised at application end: every error handler passes it on untouched. A stopped worker
// unwinds the same way with StopSignal (platform/Worker.h).
class EndException
{
};
