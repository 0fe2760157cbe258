/*
 * Turns a compile error number into its general message and builds the error for an unknown name.
 * The messages sit in one constant array in number order, so message n is element n - 1 and a
 * message's place is its number. Error 11 has a second, more specific text besides its entry in
 * the array, with a place for the name concerned. Nothing here keeps changing state, so the
 * functions may be called in any order.
 */
#include "scripting/engine/Engine.h"
#include "scripting/engine/Syntax.h"

#include <array>

namespace script {

namespace {

// The messages of the compile error numbers, 1 to 167: the numbering is the language's,
// kept stable for scripts and users who know them.
const std::array<const char *, 167> kCompileErrorTexts = {
    "The code here does not follow the rules of the language.",                                 // 1
    "Values of these types cannot be used together.",                                           // 2
    "Select Case cannot test a value of this type.",                                            // 3
    "This error number is no longer used.",                                                     // 4
    "The code is nested too deeply for the parser.",                                            // 5
    "This call passes more arguments than the function accepts.",                               // 6
    "This call passes fewer arguments than the function needs.",                                // 7
    "This call passes the wrong number of arguments.",                                          // 8
    "The arguments do not fit the parameter types of this function.",                           // 9
    "The value assigned is of a type the target cannot hold.",                                  // 10
    "This name is not defined.",                                                                // 11
    "This operator is not defined for these operands.",                                         // 12
    "Logical operators work only on Boolean values.",                                           // 13
    "Only whole numbers can set an array's bounds.",                                            // 14
    "This is not a function, so it cannot be called.",                                          // 15
    "Only an array can be indexed.",                                                            // 16
    "This array has more dimensions than the indexes given.",                                   // 17
    "More indexes are given than this array has dimensions.",                                   // 18
    "A whole array cannot be assigned in one step.",                                            // 19
    "A whole array cannot be used as a value in an expression.",                                // 20
    "A by-reference parameter needs a variable, not a computed value.",                         // 21
    "This name is already defined.",                                                            // 22
    "The script is past a limit of the compiler.",                                              // 23
    "More than one version of this method fits the call.",                                      // 24
    "A class can have only one parent class.",                                                  // 25
    "An object cannot be made from an interface.",                                              // 26
    "A class is named where an interface to implement is expected.",                            // 27
    "The parent named here is not a class.",                                                    // 28
    "This class lacks some methods of an interface it claims to implement.",                    // 29
    "An event handler must belong to a class.",                                                 // 30
    "The value this function returns must be used.",                                            // 31
    "'Self' refers to nothing outside a class.",                                                // 32
    "'Me' refers to nothing outside a class.",                                                  // 33
    "A Sub returns nothing, so Return cannot give a value here.",                               // 34
    "An exception object is needed here and something else was given.",                         // 35
    "This implementation returns a different type from the interface method.",                  // 36
    "This override returns a different type from the method it overrides in the parent class.", // 37
    "This method is marked as an event handler but cannot handle events, for example because it is "
    "shared or lies outside a class.",                                                                // 38
    "This method is marked as handling an event that does not exist.",                                // 39
    "Parameters are not allowed on a destructor.",                                                    // 40
    "'Super' refers to nothing outside a class.",                                                     // 41
    "This class has no parent, so 'Super' refers to nothing.",                                        // 42
    "This compile-time Else has no compile-time If before it.",                                       // 43
    "This compile-time End If has no compile-time If before it.",                                     // 44
    "A compile-time If can only test Boolean constants.",                                             // 45
    "A compile-time If can only test Boolean constants.",                                             // 46
    "The name after Next is not this loop's counter.",                                                // 47
    "An array's size must be a literal number or a constant.",                                        // 48
    "An external function cannot receive an array.",                                                  // 49
    "An external function cannot receive an object.",                                                 // 50
    "An external function cannot receive ordinary text; use a text type with a fixed memory layout.", // 51
    "Arrays of this element type cannot be sorted.",                                                  // 52
    "Protected property: only code inside its own class may use it.",                                 // 53
    "Protected method: only code inside its own class may call it.",                                  // 54
    "A local variable or constant here shares its name with an external function declared in this "
    "method; rename one.",                                                                          // 55
    "A global variable and a global function share this name; rename one.",                         // 56
    "A property and a method share this name; rename one.",                                         // 57
    "A property and an event share this name; rename one.",                                         // 58
    "A global variable and a class share this name; rename one.",                                   // 59
    "A global variable and a module share this name; rename one.",                                  // 60
    "A local variable or parameter shares its name with a constant; rename one.",                   // 61
    "This word belongs to the language and cannot name a variable or property.",                    // 62
    "No class of this name exists.",                                                                // 63
    "The library of an external function must be given as constant text.",                          // 64
    "This external function declaration does not state its return type.",                           // 65
    "Objects of this class cannot be created with New.",                                            // 66
    "This method gives back no value, so it cannot be used as one.",                                // 67
    "This text literal has no closing quote.",                                                      // 68
    "A class cannot inherit from itself.",                                                          // 69
    "This property cannot be set.",                                                                 // 70
    "This property cannot be read.",                                                                // 71
    "If needs a condition to test.",                                                                // 72
    "Return needs a value here, because this function returns one.",                                // 73
    "A parameter has options that exclude each other, such as by-reference and by-value together.", // 74
    "A parameter option is repeated on the same parameter.",                                        // 75
    "By-reference parameters take no default value.",                                               // 76
    "A variable-length parameter list takes no default value.",                                     // 77
    "The parameter that receives an assigned value takes no default value.",                        // 78
    "An extension method's target parameter takes no default value.",                               // 79
    "Only the first parameter can be an extension method's target.",                                // 80
    "Only the last parameter can receive an assigned value.",                                       // 81
    "No parameter may come after a variable-length parameter list.",                                // 82
    "At most one parameter can receive an assigned value.",                                         // 83
    "A method can have only one variable-length parameter list.",                                   // 84
    "A variable-length parameter list must be one-dimensional.",                                    // 85
    "'Then' must follow the condition of this If.",                                                 // 86
    "This error number is no longer used.",                                                         // 87
    "A constant's value must be known when the code is compiled.",                                  // 88
    "Call cannot be used this way.",                                                                // 89
    "Case Else must be the last case.",                                                             // 90
    "Only Get and Set blocks may appear inside a computed property.",                               // 91
    "This Get or Set block is closed by the wrong end line; Get closes with End Get and Set with End "
    "Set.",                                                                                 // 92
    "This method is defined more than once.",                                               // 93
    "This external function declaration names no library.",                                 // 94
    "End If is needed to close this If.",                                                   // 95
    "End Select is needed to close this Select Case.",                                      // 96
    "Next is needed to close this For loop.",                                               // 97
    "Wend is needed to close this While loop.",                                             // 98
    "End Try is needed to close this Try.",                                                 // 99
    "Loop is needed to close this Do loop.",                                                // 100
    "Parentheses are unbalanced: one is missing.",                                          // 101
    "Parentheses are unbalanced: there is one too many.",                                   // 102
    "There is no loop here for Continue to act on.",                                        // 103
    "Exit names a block that does not enclose it.",                                          // 104
    "A shared method has no instance to take properties from.",                             // 105
    "A shared method has no instance to call methods on.",                                  // 106
    "A shared computed property's Get or Set has no instance to take properties from.",     // 107
    "A shared computed property's Get or Set has no instance to call methods on.",          // 108
    "Only code inside this class may call its protected constructor.",                      // 109
    "A text field in a structure must give its length.",                                    // 110
    "Fields of this type are not allowed in a structure.",                                  // 111
    "A structure cannot hold an array with more than one dimension.",                       // 112
    "Enumeration values must be integers.",                                                 // 113
    "An enumeration's underlying type cannot itself be an enumeration.",                    // 114
    "A constant cannot be given a new value.",                                              // 115
    "A text field in a structure needs a length of one byte or more.",                      // 116
    "Only text fields can be given a storage length.",                                      // 117
    "A structure cannot include a field of its own type.",                                  // 118
    "New cannot make a structure, since a structure is not a class.",                       // 119
    "New cannot make an enumeration, since an enumeration is not a class.",                 // 120
    "This type is private to its module and cannot be used outside it.",                    // 121
    "Global scope is not allowed for anything inside a class.",                             // 122
    "Protected does not apply to module members; use public or private.",                   // 123
    "Global scope is not allowed for anything inside a nested module.",                     // 124
    "Dim with New can create only one object per statement.",                               // 125
    "Only a constant is allowed here.",                                                     // 126
    "This module is private to the module that contains it and cannot be used outside it.", // 127
    "This property is defined more than once.",                                             // 128
    "Arrays cannot hold elements of this type.",                                            // 129
    "A delegate's parameters must all be required.",                                        // 130
    "A delegate's parameters cannot be extension targets, assigned-value parameters or variable-length "
    "lists.",                                                                                        // 131
    "Scripts cannot declare external functions.",                                                    // 132
    "Scripts cannot read through a raw pointer.",                                                    // 133
    "Scripts cannot make a delegate from a raw pointer.",                                            // 134
    "A constant cannot be of a delegate type.",                                                      // 135
    "More than one method could implement this interface method.",                                   // 136
    "This method explicitly implements a method of an interface that the class does not implement.", // 137
    "The named interface has no such method.",                                                       // 138
    "A compile-time If in this method is never closed.",                                             // 139
    "This interface includes itself, directly or through other interfaces.",                         // 140
    "A method inside a class cannot be declared as an extension method.",                            // 141
    "A reference type cannot be assigned to a value-type target.",                                   // 142
    "This attribute is given more than once.",                                                       // 143
    "A structure is not allowed as a delegate's result type.",                                       // 144
    "This method cannot be referenced by address, as is the case for events and late-bound external "
    "functions.",                                                                          // 145
    "A conversion operator cannot convert a value to an interface type.",                  // 146
    "ElseIf needs a condition to test.",                                                   // 147
    "A constant cannot be declared with this type.",                                       // 148
    "This constant's value depends on itself.",                                            // 149
    "The source raised this error itself with a compile-time error directive.",            // 150
    "A directive that marks something as unused must name a local variable or parameter.", // 151
    "The floating-point tolerance, in units of the last place, must be a constant.",       // 152
    "The floating-point tolerance, in units of the last place, is out of range.",          // 153
    "Structure alignment accepts only 1, 2, 4, 8, 16, 32, 64 or 128.",                     // 154
    "Scripts cannot create pair values.",                                                  // 155
    "Scripts cannot inspect type information.",                                            // 156
    "For needs a counter, a start and an end value.",                                      // 157
    "While and Until need a condition to loop on.",                                        // 158
    "A loop counting down with an unsigned counter may never end.",                        // 159
    "The Is operator compares objects only.",                                              // 160
    "Event handlers can be added to or removed from objects only.",                        // 161
    "The object given to add a handler to has no such event.",                             // 162
    "Scripts cannot turn a delegate into a raw pointer.",                                  // 163
    "A weak method reference can only point to an instance method.",                       // 164
    "An external function cannot be taken from the script runtime itself.",                // 165
    "A platform object call needs at least one parameter: the object receiving the call.", // 166
    "This property hides an inherited property of a different type.",                      // 167
};

} // namespace

// Builds error 11 and returns it without throwing, so the caller chooses what to do with it;
// undefinedName in the compiler throws it at once. The name is carried in the form the caller
// looked it up, and neither the name nor the line is checked here.
CompileError UndefinedName(int line, const QString &name)
{
    // The text is a template: its %1 stays unfilled and the name travels beside it as a member of
    // its own. For an unknown name total, the error holds the sentence with %1 in it and,
    // separately, total. Calling arg() here would fix the lookup form of the name in the message,
    // and a later step could no longer put the source's spelling there.
    return CompileError{line, 11, QStringLiteral("The name \"%1\" is not defined."), name};
}

// Looks a number up by position alone, so the order of the array is part of its meaning. A new
// message belongs at the end, with the array's size raised to match; putting one in or taking one
// out in the middle would renumber the messages after it. That is why the unused numbers 4 and 87
// still have an entry. Two numbers may share a text, as 45 and 46 do, so a text does not lead back
// to one number.
QString compileErrorText(int number)
{
    // Zero, a negative number or one above 167 gives a null QString, which a caller can test with
    // isEmpty(). The test has to come before the subtraction below: for 0 the index would be -1,
    // which as std::size_t is a huge value, and operator[] does not check it. The upper limit is
    // read from the array, so it follows when the array grows; the cast keeps the comparison
    // signed.
    if (number < 1 || number > int(kCompileErrorTexts.size()))
        return {};
    // Number 1 reads element 0 and number 167 reads element 166. Some entries, such as 38 and 55,
    // are two adjacent literals that C++ joins into one text. A comma lost between two messages
    // would join those in the same way, move the later messages down by one number and leave a
    // null pointer in the last element, and the array would still build.
    return QString::fromUtf8(kCompileErrorTexts[std::size_t(number - 1)]);
}

} // namespace script
