/*
 * Reads the text of a script token by token and builds its syntax tree by recursive descent. The
 * main program goes into one block and the routines into a list beside it. Statement methods take
 * a block to append to and add their node once it is complete, while expression methods return the
 * node they made, with one method for each strength of operator. All of them share the current
 * token and at most one token read ahead, so a method expects to start on its own first token and
 * leaves the first token it did not use. An error is thrown at once and ends the parse; there is
 * no recovery to look for a second one.
 */
#include "scripting/engine/Lexer.h"
#include "scripting/engine/Runtime.h"
#include "scripting/engine/Syntax.h"

#include <QSet>

#include <algorithm>

namespace script {

namespace {

// Deeper nesting than this is refused (error 5): the compiler and the run walk the tree
// recursively, and so must stay well within any thread's stack. Each block, parenthesis (of a
// call too) and sign counts one level; the statements of the main program and of a routine
// stand at level 0.
constexpr int kMaxNesting = 100;
// An expression's tree may be this high: a chain of operators one after another (a & b & c)
// grows it by one for each, without any nesting. Higher is refused (error 5, in words of its own).
constexpr int kMaxChain = 400;
// Tested in binary and, for the arguments of a call, in postfix. Both count the node itself on top
// of its highest child before they compare.
constexpr int kMaxHeight = kMaxChain + 1;
const char *const kChainTooLong = "The expression chains more than 400 operators one after another; split it "
                                  "over several statements.";
// A node of the tree as the memory budget counts it: the node with its allocation's header.
constexpr std::int64_t kNodeBytes = sizeof(Node) + 16;
// Making a node weighs as much as reading a few dozen characters.
constexpr std::int64_t kNodeWork = 32;

// Does not return, which lets callers end a branch or a switch case with it and need no return
// after it. The message is read as Latin-1; without one the error carries an empty text and just
// its number.
[[noreturn]] void fail(int line, int number, const char *message = nullptr)
{
    throw CompileError{line, number, message ? QString::fromLatin1(message) : QString(), {}};
}

// Error 11 for a type name the language does not know, naming it when it is a name.
[[noreturn]] void unknownTypeName(const Token &token)
{
    // Reached from the As of a Catch alone: typeName refuses a token that is not a name with error
    // 1 before it gets here.
    if (token.kind != Tok::Name)
        fail(token.line, 11);
    throw UndefinedName(token.line, token.key);
}

// Holds the state of one parse and is used once. Tokens are looked at through cur, isWord and isOp
// and taken through next or the accept methods, which move on only when the token matches.
class Parser
{
public:
    // The first token is read here, because the other methods count on a current token being
    // there. An error in that token therefore leaves the constructor, before run has a tree to
    // look after.
    Parser(const QString &source, Rt &rt) : m_lexer(source, rt), m_rt(rt) { m_cur = m_lexer.next(); }

    SyntaxTree run()
    {
        SyntaxTree tree;
        try {
            // The tree is passed in rather than returned, so that what was read before an error is
            // still in reach of the handler.
            read(tree);
        } catch (...) {
            // Only the statements and routines already attached are in this tree. Nodes still held
            // by the methods that were interrupted are freed as the stack unwinds.
            freeAside(std::move(tree));
            throw;
        }
        return tree;
    }

private:
    // Has a loop of its own instead of calling block, since this is the one place where a routine
    // may start. Routines and statements of the main program may alternate in any order.
    void read(SyntaxTree &tree)
    {
        tree.main = node(NodeKind::Block, 0);
        for (;;) {
            skipNewlines();
            if (at(Tok::End))
                break;
            if (isWord("sub") || isWord("function")) {
                tree.routines.push_back(routine());
                continue;
            }
            // A closer here has no opening statement, as in a lone "Next" or "End If". It is
            // caught before statement, which knows nothing of pairs such as "end if".
            if (closerHere())
                fail(cur().line, 1);
            statement(*tree.main);
        }
    }

    mutable Lexer m_lexer; // peeking ahead reads a token
    Rt &m_rt;
    Token m_cur;
    // Holds a token only while m_hasAhead is set; the lexer then stands one token further on than
    // m_cur suggests.
    mutable Token m_ahead; // read when the parser looks one token ahead
    mutable bool m_hasAhead = false;
    // The first Nest raises this to 0. Routines start from the same -1 because read calls them
    // outside any statement.
    int m_nesting = -1; // a statement of the main program or a routine stands at 0

    // Holds one level of nesting for as long as it lives, so the count comes back down on each way
    // out of the scope, an early return included.
    struct Nest
    {
        Parser &p;
        Nest(Parser &p, int line) : p(p)
        {
            // Levels 0 to 100 pass and 101 fails. When this throws, the destructor does not run
            // and the count stays one too high, which has no effect as the error ends the parse.
            if (++p.m_nesting > kMaxNesting)
                fail(line, 5);
        }
        ~Nest() { --p.m_nesting; }
    };

    const Token &cur() const { return m_cur; }
    // Reads the lexer at most once until next is called, so repeated calls give the same token. It
    // does not change the current token and so can be const.
    const Token &peek() const
    {
        if (!m_hasAhead) {
            m_ahead = m_lexer.next();
            m_hasAhead = true;
        }
        return m_ahead;
    }
    bool at(Tok kind) const { return cur().kind == kind; }
    bool isWord(const char *w) const { return cur().kind == Tok::Name && cur().key == QLatin1String(w); }
    bool isOp(const char *op) const { return cur().kind == Tok::Op && cur().key == QLatin1String(op); }
    // Moves to the following token. The current one is overwritten, so a caller that still needs
    // its key or line has to copy them first.
    void next()
    {
        // The end of the source stays the current token however often this is called, so the lexer
        // is not asked for more after it.
        if (m_cur.kind == Tok::End)
            return;
        // A token that peek has read must be used up first; asking the lexer instead would skip
        // it.
        if (m_hasAhead) {
            m_cur = std::move(m_ahead);
            m_hasAhead = false;
        } else {
            m_cur = m_lexer.next();
        }
    }
    bool acceptWord(const char *w)
    {
        if (!isWord(w))
            return false;
        next();
        return true;
    }
    bool acceptOp(const char *op)
    {
        if (!isOp(op))
            return false;
        next();
        return true;
    }
    void expectWord(const char *w, int number = 1)
    {
        if (!acceptWord(w))
            fail(cur().line, number);
    }
    // A ":" between statements counts as well, since it arrives as a Newline token with ":" as its
    // key.
    bool atStatementEnd() const { return at(Tok::Newline) || at(Tok::End); }
    void skipNewlines()
    {
        while (at(Tok::Newline))
            next();
    }
    // A statement is followed by the end of its line; a stray ")" is reported as such.
    void endStatement()
    {
        // The line end is left unread. Blocks skip it before their next statement, and
        // inlineStatements needs to see whether it was a ":".
        if (atStatementEnd())
            return;
        if (isOp(")"))
            fail(cur().line, 102);
        if (at(Tok::Unclosed))
            fail(cur().line, 68);
        fail(cur().line, 1);
    }

    // A new node, charged to the run as the memory and work it takes.
    NodePtr node(NodeKind kind, int line)
    {
        // Both charges come before the allocation, so if one of them throws there is no node to
        // give back. The memory pointer is used unchecked and has to be set before parsing starts.
        m_rt.memory->charge(kNodeBytes);
        m_rt.charge(kNodeWork);
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->line = line;
        return n;
    }

    // Tells whether a word belongs to the language. It guards declared names, the start of a
    // statement and names within expressions; a name after a "." is not held against it, so a
    // member may be called "next". The set is built on the first call and kept.
    static bool reserved(const QString &w)
    {
        static const QSet<QString> words = {QStringLiteral("dim"),      QStringLiteral("as"),
                                            QStringLiteral("if"),       QStringLiteral("then"),
                                            QStringLiteral("else"),     QStringLiteral("elseif"),
                                            QStringLiteral("end"),      QStringLiteral("for"),
                                            QStringLiteral("to"),       QStringLiteral("step"),
                                            QStringLiteral("next"),     QStringLiteral("while"),
                                            QStringLiteral("wend"),     QStringLiteral("do"),
                                            QStringLiteral("loop"),     QStringLiteral("until"),
                                            QStringLiteral("exit"),     QStringLiteral("continue"),
                                            QStringLiteral("select"),   QStringLiteral("case"),
                                            QStringLiteral("is"),       QStringLiteral("sub"),
                                            QStringLiteral("function"), QStringLiteral("return"),
                                            QStringLiteral("byref"),    QStringLiteral("byval"),
                                            QStringLiteral("const"),    QStringLiteral("redim"),
                                            QStringLiteral("print"),    QStringLiteral("try"),
                                            QStringLiteral("catch"),    QStringLiteral("finally"),
                                            QStringLiteral("raise"),    QStringLiteral("and"),
                                            QStringLiteral("or"),       QStringLiteral("not"),
                                            QStringLiteral("xor"),      QStringLiteral("mod"),
                                            QStringLiteral("true"),     QStringLiteral("false"),
                                            QStringLiteral("call"),     QStringLiteral("integer"),
                                            QStringLiteral("double"),   QStringLiteral("string"),
                                            QStringLiteral("boolean"),  QStringLiteral("runtimeexception")};
        return words.contains(w);
    }

    // A name being declared: a reserved word is error 62.
    QString declaredName()
    {
        if (!at(Tok::Name))
            fail(cur().line, 1);
        // Without this, "Dim next As Integer" would declare a name that a later line could not
        // use, because block takes "next" for the end of a loop.
        if (reserved(cur().key))
            fail(cur().line, 62);
        QString name = cur().key;
        next();
        return name;
    }

    // Takes one of the four type names. "runtimeexception" is not among them, though it is
    // reserved: tryStatement accepts it by itself after the As of a Catch.
    Type typeName()
    {
        if (!at(Tok::Name))
            fail(cur().line, 1);
        static const std::pair<const char *, Type> types[] = {{"integer", Type::Integer},
                                                              {"double", Type::Double},
                                                              {"string", Type::String},
                                                              {"boolean", Type::Boolean}};
        for (const auto &[word, type] : types) {
            if (cur().key == QLatin1String(word)) {
                next();
                return type;
            }
        }
        unknownTypeName(cur());
    }

    // The key of a word that closes a block ("end if", "next", "else", ...), or empty.
    QString closerKey() const
    {
        if (!at(Tok::Name))
            return {};
        const QString w = cur().key;
        // Any name after "end" makes a closer, known or not: "end foo" gives a key that matches no
        // stop, and the block around it is then reported as not closed. An "end" with no name
        // after it gives an empty key and fails in statement as a reserved word.
        if (w == u"end" && peek().kind == Tok::Name)
            return QStringLiteral("end ") + peek().key;
        static const QSet<QString> closers = {QStringLiteral("else"),  QStringLiteral("elseif"),
                                              QStringLiteral("case"),  QStringLiteral("next"),
                                              QStringLiteral("wend"),  QStringLiteral("loop"),
                                              QStringLiteral("catch"), QStringLiteral("finally")};
        return closers.contains(w) ? w : QString();
    }
    bool closerHere() const { return !closerKey().isEmpty(); }

    // Statements up to one of `stops`; returns the stop found, or empty at a closer that
    // belongs elsewhere or the end of the source (the caller reports what is missing).
    QString block(Node &into, std::initializer_list<const char *> stops)
    {
        for (;;) {
            skipNewlines();
            if (at(Tok::End))
                return {};
            const QString key = closerKey();
            if (!key.isEmpty()) {
                for (const char *s : stops)
                    if (key == QLatin1String(s))
                        return key;
                // Handing back nothing puts the error on the statement that was left open. In a
                // While closed by "Next", the caller gets an empty key and reports error 98 on the
                // line of the While.
                return {};
            }
            // Routines do not nest, so the start of one means that the block around it was not
            // closed.
            if (isWord("sub") || isWord("function"))
                return {};
            statement(into);
        }
    }

    // Steps over one token, or over two for a key that starts with "end ". The second is the one
    // closerKey peeked at, so it is already in m_ahead.
    void consumeCloser(const QString &key)
    {
        next();
        if (key.startsWith(u"end "))
            next();
    }

    // Reads a Sub or Function from its first word to the end of its closing line. The parentheses
    // may be left out when there are no parameters; a Function has to give its type after them,
    // and a Sub has none.
    NodePtr routine()
    {
        const int line = cur().line;
        auto r = node(NodeKind::Routine, line);
        r->flag = isWord("function");
        next();
        r->text = declaredName();
        if (acceptOp("(")) {
            if (!acceptOp(")")) {
                do {
                    auto p = node(NodeKind::Param, cur().line);
                    bool byRef = false, byVal = false;
                    while (isWord("byref") || isWord("byval")) {
                        // The reference picks which of the two marks to test and set. "ByRef ByRef
                        // x" finds its mark already set and gives error 75; "ByVal ByRef x" sets
                        // both and gives error 74 after the loop.
                        bool &seen = isWord("byref") ? byRef : byVal;
                        if (seen)
                            fail(cur().line, 75);
                        seen = true;
                        next();
                    }
                    if (byRef && byVal)
                        fail(cur().line, 74);
                    // A parameter with neither word is treated like one with ByVal: the flag is
                    // set for ByRef alone.
                    p->flag = byRef;
                    p->text = declaredName();
                    if (acceptOp("(")) {
                        if (!acceptOp(")"))
                            fail(cur().line, 101);
                        p->isArray = true;
                    }
                    expectWord("as");
                    p->type = typeName();
                    r->kids.push_back(std::move(p));
                } while (acceptOp(","));
                // A line that ends here lacks its ")", error 101; anything else in this place is a
                // plain syntax error.
                if (!acceptOp(")"))
                    fail(cur().line, atStatementEnd() ? 101 : 1);
            }
        }
        if (r->flag) {
            expectWord("as");
            r->type = typeName();
        }
        endStatement();
        r->d = node(NodeKind::Block, line);
        // Each kind accepts its own closer only. A Function that ends in "End Sub" gets an empty
        // key from block and is reported on the line where it starts.
        const char *stop = r->flag ? "end function" : "end sub";
        const QString key = block(*r->d, {stop});
        if (key.isEmpty())
            fail(line, 1);
        consumeCloser(key);
        endStatement();
        return r;
    }

    // Reads one whole statement of a block, up to its line end. The level taken here is held while
    // the inner blocks of an If or a loop are read, which is how their statements come to stand
    // one level deeper.
    void statement(Node &into)
    {
        Nest nest(*this, cur().line);
        simpleOrBlockStatement(into);
        endStatement();
    }

    // Picks the statement by its first word; a word that is not reserved starts an assignment or a
    // call. The end of the line is not checked here, because in a one-line If a statement may also
    // be followed by Else.
    void simpleOrBlockStatement(Node &into)
    {
        const int line = cur().line;
        if (at(Tok::Name)) {
            // A copy, as the branches below call next and go on using the word, as the Exit and
            // Continue branch does.
            const QString w = cur().key;
            if (w == u"dim") {
                next();
                dim(into, line);
                return;
            }
            if (w == u"const") {
                next();
                auto n = node(NodeKind::Const, line);
                n->text = declaredName();
                if (acceptWord("as"))
                    n->type = typeName();
                if (!acceptOp("="))
                    fail(cur().line, 1);
                n->a = expression();
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"redim") {
                next();
                auto n = node(NodeKind::Redim, line);
                auto target = node(NodeKind::Name, line);
                if (!at(Tok::Name))
                    fail(line, 1);
                target->text = cur().key;
                next();
                n->a = std::move(target);
                if (!acceptOp("("))
                    fail(cur().line, 1);
                // One size is read, so a "," after it is refused by closeParen with error 101.
                n->b = expression();
                closeParen();
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"if") {
                ifStatement(into, line);
                return;
            }
            if (w == u"select") {
                selectStatement(into, line);
                return;
            }
            if (w == u"for") {
                forStatement(into, line);
                return;
            }
            if (w == u"while") {
                next();
                auto n = node(NodeKind::While, line);
                if (atStatementEnd())
                    fail(line, 158, "While needs a condition to loop on.");
                n->a = expression();
                endStatement();
                n->d = node(NodeKind::Block, line);
                const QString key = block(*n->d, {"wend"});
                if (key.isEmpty())
                    fail(line, 98);
                consumeCloser(key);
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"do") {
                doStatement(into, line);
                return;
            }
            if (w == u"exit" || w == u"continue") {
                auto n = node(w == u"exit" ? NodeKind::Exit : NodeKind::Continue, line);
                next();
                // Stays at Any for a bare "Exit" or "Continue". The word is recorded as written;
                // it is not compared here with the loops and routines around it.
                n->op = int(LoopKind::Any);
                static const std::pair<const char *, LoopKind> kinds[] = {{"for", LoopKind::For},
                                                                          {"while", LoopKind::While},
                                                                          {"do", LoopKind::Do},
                                                                          {"sub", LoopKind::Sub},
                                                                          {"function", LoopKind::Function}};
                for (const auto &[word, kind] : kinds) {
                    if (acceptWord(word)) {
                        n->op = int(kind);
                        break;
                    }
                }
                // The table above is shared by both statements, but only Exit can name a routine:
                // "Continue Sub" is refused here.
                if (n->kind == NodeKind::Continue &&
                    (n->op == int(LoopKind::Sub) || n->op == int(LoopKind::Function)))
                    fail(line, 1);
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"return") {
                next();
                auto n = node(NodeKind::Return, line);
                // The value is optional. Else has to be tested too, since in "If c Then Return
                // Else x = 1" it follows directly, and expression would refuse it as a reserved
                // word.
                if (!atStatementEnd() && !isWord("else"))
                    n->a = expression();
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"print") {
                next();
                auto n = node(NodeKind::Print, line);
                if (!atStatementEnd() && !isWord("else")) {
                    // At least one value is read here, and one more after each comma, so "Print
                    // a," fails on the missing value. A bare "Print" keeps an empty list.
                    do
                        n->kids.push_back(expression());
                    while (acceptOp(","));
                }
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"try") {
                tryStatement(into, line);
                return;
            }
            if (w == u"raise") {
                next();
                auto n = node(NodeKind::Raise, line);
                n->a = expression();
                if (acceptOp(","))
                    n->b = expression();
                into.kids.push_back(std::move(n));
                return;
            }
            if (w == u"call") {
                next();
                auto n = node(NodeKind::CallStmt, line);
                // Marks that the word Call was written; the calls made without it leave the flag
                // as it is.
                n->flag = true;
                n->a = postfix();
                into.kids.push_back(std::move(n));
                return;
            }
            if (reserved(w))
                fail(line, 1);
        }
        if (!at(Tok::Name)) {
            if (at(Tok::Unclosed))
                fail(line, 68);
            if (isOp(")"))
                fail(line, 102);
            fail(line, 1);
        }
        // An assignment or a call.
        NodePtr target = postfix();
        if (isOp("=") || isOp("+=") || isOp("-=") || isOp("*=")) {
            const QString op = cur().key;
            next();
            auto n = node(NodeKind::Assign, line);
            NodePtr value = expression();
            // "x += 2" is stored as "x = x + 2", so the tree needs no node of its own for it. The
            // right side is already one finished node: with x at 4, "x *= 2 + 3" means 4 * (2 +
            // 3), which is 20, and not 4 * 2 + 3.
            if (op != u"=") {
                // The copy has to be made before the target is moved into the assignment, because
                // the tree needs it in two places and a node has one owner.
                auto copy = cloneTarget(*target);
                const BinaryOp bop = op == u"+="   ? BinaryOp::Add
                                     : op == u"-=" ? BinaryOp::Sub
                                                   : BinaryOp::Mul;
                value = binary(bop, std::move(copy), std::move(value), line);
            }
            n->a = std::move(target);
            n->b = std::move(value);
            into.kids.push_back(std::move(n));
            return;
        }
        auto n = node(NodeKind::CallStmt, line);
        // Only a bare name can take arguments this way. In "Append (list), 5" the parenthesis has
        // already made a call of the target, so the comma is left over and refused as a syntax
        // error.
        if (target->kind == NodeKind::Name && !atStatementEnd() && !isWord("else")) {
            // A call without parentheses: "Append list, 5".
            auto call = node(NodeKind::Call, line);
            call->text = target->text;
            do
                call->kids.push_back(expression());
            while (acceptOp(","));
            target = std::move(call);
        }
        n->a = std::move(target);
        into.kids.push_back(std::move(n));
    }

    // Only a name or an element a(i) can be the target of "+=", so copying is shallow work.
    NodePtr cloneTarget(const Node &t)
    {
        if (t.kind != NodeKind::Name && t.kind != NodeKind::Call)
            fail(t.line, 1);
        auto c = node(t.kind, t.line);
        c->text = t.text;
        c->flag = t.flag;
        for (const auto &k : t.kids)
            c->kids.push_back(cloneExpr(*k));
        return c;
    }
    // Copies an expression with everything below it. The fields it leaves out, c, d, op2 and
    // isArray, are not set by any expression method, so a new kind of expression node that uses
    // one of them needs a line here. The recursion goes as deep as the tree is high.
    NodePtr cloneExpr(const Node &e)
    {
        auto c = std::make_unique<Node>();
        c->kind = e.kind;
        c->line = e.line;
        c->op = e.op;
        c->flag = e.flag;
        c->type = e.type;
        c->text = e.text;
        c->integer = e.integer;
        c->real = e.real;
        c->height = e.height;
        if (e.a)
            c->a = cloneExpr(*e.a);
        if (e.b)
            c->b = cloneExpr(*e.b);
        for (const auto &k : e.kids)
            c->kids.push_back(cloneExpr(*k));
        return c;
    }

    // Reads the names first and gives them their type afterwards, since it stands behind the last
    // one: "Dim a, b(10) As Integer" makes two nodes, both Integer, of which the second is an
    // array. "Dim b()" is an array too, with no size in a.
    void dim(Node &into, int line)
    {
        // Dim a, b As Integer; Dim a(10) As Integer; Dim x As Integer = 5
        std::vector<NodePtr> names;
        do {
            auto n = node(NodeKind::Dim, cur().line);
            n->text = declaredName();
            if (acceptOp("(")) {
                n->isArray = true;
                if (!isOp(")"))
                    n->a = expression();
                closeParen();
            }
            names.push_back(std::move(n));
        } while (acceptOp(","));
        expectWord("as");
        const Type type = typeName();
        // A starting value belongs to a Dim of one name only.
        if (isOp("=") && names.size() > 1)
            fail(line, 1);
        NodePtr init;
        if (acceptOp("="))
            init = expression();
        for (NodePtr &n : names) {
            n->type = type;
            into.kids.push_back(std::move(n));
        }
        if (init)
            into.kids.back()->b = std::move(init);
    }

    // Reads both forms of If; what follows Then on its line tells them apart. Each condition and
    // its block make one IfArm, kept in the order of the source, and the block of Else is held
    // apart in c, which stays unset without an Else.
    void ifStatement(Node &into, int line)
    {
        next();
        auto n = node(NodeKind::If, line);
        auto arm = node(NodeKind::IfArm, line);
        if (isWord("then"))
            fail(line, 72);
        if (atStatementEnd())
            fail(line, 72);
        arm->a = expression();
        // Then missing at the end of the line is error 86; another word in its place is error 1.
        if (!acceptWord("then"))
            fail(line, atStatementEnd() ? 86 : 1);
        if (!atStatementEnd()) {
            // The one-line form: If c Then statement[: statement] [Else statement]
            arm->b = node(NodeKind::Block, line);
            inlineStatements(*arm->b);
            n->kids.push_back(std::move(arm));
            // In "If a Then If b Then x Else y" the inner If comes here first and takes the Else,
            // so it belongs to the nearest If. A second Else on the line would go to the outer
            // one.
            if (acceptWord("else")) {
                n->c = node(NodeKind::Block, line);
                inlineStatements(*n->c);
            }
            into.kids.push_back(std::move(n));
            return;
        }
        arm->b = node(NodeKind::Block, line);
        QString key = block(*arm->b, {"elseif", "else", "end if"});
        n->kids.push_back(std::move(arm));
        // The arms are read in a loop and not by recursion, so a long row of ElseIf adds no levels
        // of nesting.
        while (key == u"elseif") {
            const int armLine = cur().line;
            next();
            auto elseArm = node(NodeKind::IfArm, armLine);
            if (isWord("then") || atStatementEnd())
                fail(armLine, 147);
            elseArm->a = expression();
            if (!acceptWord("then"))
                fail(armLine, atStatementEnd() ? 86 : 1);
            endStatement();
            elseArm->b = node(NodeKind::Block, armLine);
            key = block(*elseArm->b, {"elseif", "else", "end if"});
            n->kids.push_back(std::move(elseArm));
        }
        if (key == u"else") {
            next();
            endStatement();
            n->c = node(NodeKind::Block, line);
            // "End If" is the only stop after Else. A second Else or a late ElseIf gives an empty
            // key and so error 95, as a missing "End If" does.
            key = block(*n->c, {"end if"});
        }
        if (key != u"end if")
            fail(line, 95);
        consumeCloser(key);
        into.kids.push_back(std::move(n));
    }

    // Statements of a one-line If, up to its Else or the end of the line (":" joins them,
    // and the lexer turns ":" into a line end, so the line of the If ends them too).
    void inlineStatements(Node &into)
    {
        // One level covers the whole row of statements, as they stand side by side. The caller
        // checks what follows them, which may be Else.
        Nest nest(*this, cur().line);
        simpleOrBlockStatement(into);
        while (at(Tok::Newline) && cur().key == u":") {
            next();
            // Covers "x = 1: Else y = 2", where Else comes after a ":", and a ":" that ends the
            // line. In both there is no further statement to read.
            if (atStatementEnd() || isWord("else"))
                break;
            simpleOrBlockStatement(into);
        }
    }

    // Reads a Select Case with its cases in the order of the source. The block of Case Else is
    // held apart in c and not among the cases.
    void selectStatement(Node &into, int line)
    {
        next();
        expectWord("case");
        auto n = node(NodeKind::Select, line);
        n->a = expression();
        endStatement();
        skipNewlines();
        QString key = closerKey();
        // Nothing may stand before the first Case. The end of the source or a closer of some other
        // block means that "End Select" is missing, error 96; a statement here is a syntax error.
        // A Select with no cases at all is accepted.
        if (key != u"case" && key != u"end select")
            fail(cur().line, at(Tok::End) || !key.isEmpty() ? 96 : 1);
        while (key == u"case") {
            const int caseLine = cur().line;
            next();
            if (acceptWord("else")) {
                endStatement();
                n->c = node(NodeKind::Block, caseLine);
                key = block(*n->c, {"case", "end select"});
                // Case Else has to be the last one. Case is among the stops above just so that a
                // further one gets error 90 instead of a report about a missing "End Select".
                if (key == u"case")
                    fail(cur().line, 90);
                break;
            }
            auto c = node(NodeKind::Case, caseLine);
            // A Case lists one or more tests: "Case 1, 5 To 9, Is > 20" gives a CaseValue, a
            // CaseRange and a CaseIs, in that order.
            do {
                if (acceptWord("is")) {
                    auto t = node(NodeKind::CaseIs, caseLine);
                    const int op = comparisonOp();
                    if (op < 0)
                        fail(caseLine, 1);
                    t->op = op;
                    t->a = expression();
                    c->kids.push_back(std::move(t));
                    // Goes to the condition of the loop, which takes the comma, and not to the top
                    // of its body.
                    continue;
                }
                NodePtr first = expression();
                if (acceptWord("to")) {
                    auto t = node(NodeKind::CaseRange, caseLine);
                    t->a = std::move(first);
                    t->b = expression();
                    c->kids.push_back(std::move(t));
                } else {
                    auto t = node(NodeKind::CaseValue, caseLine);
                    t->a = std::move(first);
                    c->kids.push_back(std::move(t));
                }
            } while (acceptOp(","));
            endStatement();
            c->b = node(NodeKind::Block, caseLine);
            key = block(*c->b, {"case", "end select"});
            n->kids.push_back(std::move(c));
        }
        if (key != u"end select")
            fail(line, 96);
        consumeCloser(key);
        into.kids.push_back(std::move(n));
    }

    // Stores the name of the counter in text, the start in a, the end in b, the step in c and the
    // body in d. Without Step, c stays unset.
    void forStatement(Node &into, int line)
    {
        next();
        auto n = node(NodeKind::For, line);
        if (atStatementEnd())
            fail(line, 157, "For needs a counter, a start and an end: For i = 1 To 10.");
        n->text = declaredName();
        if (acceptWord("as"))
            n->type = typeName();
        // Passes the same message with either number: 157 when the line stops short, 1 when
        // something else stands in the place.
        if (!acceptOp("="))
            fail(line, atStatementEnd() ? 157 : 1, "For needs = and a start value after its counter.");
        n->a = expression();
        if (!acceptWord("to"))
            fail(line, atStatementEnd() ? 157 : 1, "For needs To and an end value after its start value.");
        if (atStatementEnd())
            fail(line, 157, "For needs an end value after To.");
        n->b = expression();
        if (acceptWord("step"))
            n->c = expression();
        endStatement();
        n->d = node(NodeKind::Block, line);
        const QString key = block(*n->d, {"next"});
        if (key.isEmpty())
            fail(line, 97);
        next();
        // The counter may be repeated after Next but has to be the one of this loop. In a loop
        // over i, "Next j" is error 47, which catches loops closed in the wrong order.
        if (at(Tok::Name)) {
            if (cur().key != n->text)
                fail(cur().line, 47);
            next();
        }
        into.kids.push_back(std::move(n));
    }

    // The condition may stand after Do, after Loop, at both or at neither. The head's goes to op
    // and a, the tail's to op2 and b, with 1 for While and 2 for Until, so a loop with a test at
    // both ends keeps them apart.
    void doStatement(Node &into, int line)
    {
        next();
        auto n = node(NodeKind::Do, line);
        if (isWord("while") || isWord("until")) {
            n->op = isWord("while") ? 1 : 2;
            next();
            if (atStatementEnd())
                fail(line, 158, n->op == 1 ? "Do While needs a condition." : "Do Until needs a condition.");
            n->a = expression();
        }
        endStatement();
        n->d = node(NodeKind::Block, line);
        const QString key = block(*n->d, {"loop"});
        if (key.isEmpty())
            fail(line, 100);
        // Taken before moving on, so that a missing condition is reported on the line of Loop and
        // not on that of Do.
        const int loopLine = cur().line;
        next();
        if (isWord("while") || isWord("until")) {
            n->op2 = isWord("while") ? 1 : 2;
            next();
            if (atStatementEnd())
                fail(loopLine, 158, n->op2 == 1 ? "Loop While needs a condition." : "Loop Until needs a condition.");
            n->b = expression();
        }
        into.kids.push_back(std::move(n));
    }

    // Reads the body, then an optional Catch and an optional Finally, in this order only. The
    // stops shrink after each part, so a second Catch, or a Catch after Finally, gives an empty
    // key and ends in error 99.
    void tryStatement(Node &into, int line)
    {
        next();
        auto n = node(NodeKind::Try, line);
        endStatement();
        n->d = node(NodeKind::Block, line);
        QString key = block(*n->d, {"catch", "finally", "end try"});
        if (key == u"catch") {
            next();
            // Records that there is a Catch, as its name alone cannot tell: "Catch" without a name
            // is allowed and leaves the text unset.
            n->flag = true;
            if (at(Tok::Name)) {
                n->text = declaredName();
                // The type may be left out, but after As only this one is accepted.
                if (acceptWord("as") && !acceptWord("runtimeexception"))
                    unknownTypeName(cur());
            }
            endStatement();
            n->b = node(NodeKind::Block, line);
            key = block(*n->b, {"finally", "end try"});
        }
        if (key == u"finally") {
            next();
            endStatement();
            n->c = node(NodeKind::Block, line);
            key = block(*n->c, {"end try"});
        }
        if (key != u"end try")
            fail(line, 99);
        consumeCloser(key);
        into.kids.push_back(std::move(n));
    }

    void closeParen()
    {
        if (acceptOp(")"))
            return;
        fail(cur().line, 101);
    }

    // ---- expressions, loosest first: Or/Xor, And, Not, comparisons, &, + -, * / \ Mod,
    // unary minus, ^

    NodePtr binary(BinaryOp op, NodePtr a, NodePtr b, int line)
    {
        auto n = node(NodeKind::Binary, line);
        n->op = int(op);
        n->height = 1 + std::max(a->height, b->height);
        if (n->height > kMaxHeight)
            fail(line, 5, kChainTooLong);
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // Every way back into an expression from inside one (a parenthesis, a call, a sign, Not)
    // counts its own level.
    NodePtr expression()
    {
        NodePtr left = andExpr();
        for (;;) {
            const int line = cur().line;
            if (acceptWord("or"))
                left = binary(BinaryOp::Or, std::move(left), andExpr(), line);
            else if (acceptWord("xor"))
                left = binary(BinaryOp::Xor, std::move(left), andExpr(), line);
            else
                return left;
        }
    }

    NodePtr andExpr()
    {
        NodePtr left = notExpr();
        while (isWord("and")) {
            const int line = cur().line;
            next();
            left = binary(BinaryOp::And, std::move(left), notExpr(), line);
        }
        return left;
    }

    // Not takes in the comparison after it: "Not a = b" means Not (a = b). It is looser than the
    // comparisons, so "a = b = Not c" needs parentheses around "Not c"; without them postfix meets
    // a reserved word and gives error 1.
    NodePtr notExpr()
    {
        if (isWord("not")) {
            Nest nest(*this, cur().line);
            auto n = node(NodeKind::Unary, cur().line);
            next();
            n->op = int(UnaryOp::Not);
            n->a = notExpr();
            n->height = n->a->height + 1;
            return n;
        }
        return comparison();
    }

    // Takes a comparison operator and returns its BinaryOp as a number, or -1 with nothing taken.
    // Case Is stores the same numbers as an ordinary comparison does.
    int comparisonOp()
    {
        if (at(Tok::Op)) {
            static const std::pair<const char *, BinaryOp> ops[] = {
                {"=", BinaryOp::Eq}, {"<>", BinaryOp::Ne}, {"<", BinaryOp::Lt},
                {">", BinaryOp::Gt}, {"<=", BinaryOp::Le}, {">=", BinaryOp::Ge}};
            for (const auto &[text, op] : ops) {
                if (cur().key == QLatin1String(text)) {
                    next();
                    return int(op);
                }
            }
        }
        return -1;
    }

    NodePtr comparison()
    {
        NodePtr left = concat();
        for (;;) {
            const int line = cur().line;
            const int op = comparisonOp();
            if (op < 0)
                return left;
            left = binary(BinaryOp(op), std::move(left), concat(), line);
        }
    }

    // Binds looser than + and tighter than the comparisons: in "1 + 2 & s" the sum is made first,
    // giving 3 & s.
    NodePtr concat()
    {
        NodePtr left = additive();
        while (isOp("&")) {
            const int line = cur().line;
            next();
            left = binary(BinaryOp::Concat, std::move(left), additive(), line);
        }
        return left;
    }

    // Groups from the left: 10 - 4 - 3 is (10 - 4) - 3, which is 3, and not 10 - (4 - 3), which is
    // 9.
    NodePtr additive()
    {
        NodePtr left = multiplicative();
        for (;;) {
            const int line = cur().line;
            if (acceptOp("+"))
                left = binary(BinaryOp::Add, std::move(left), multiplicative(), line);
            else if (acceptOp("-"))
                left = binary(BinaryOp::Sub, std::move(left), multiplicative(), line);
            else
                return left;
        }
    }

    // These four operators have the same strength here and group from the left: 7 Mod 4 * 2 is (7
    // Mod 4) * 2, which is 6.
    NodePtr multiplicative()
    {
        NodePtr left = unary();
        for (;;) {
            const int line = cur().line;
            BinaryOp op;
            if (acceptOp("*"))
                op = BinaryOp::Mul;
            else if (acceptOp("/"))
                op = BinaryOp::Div;
            else if (acceptOp("\\"))
                op = BinaryOp::IDiv;
            else if (acceptWord("mod"))
                op = BinaryOp::Mod;
            else
                return left;
            left = binary(op, std::move(left), unary(), line);
        }
    }

    // A sign is weaker than ^ and stronger than *: "-2 ^ 2" is -(2 ^ 2), which is -4, while "-a *
    // b" negates a first.
    NodePtr unary()
    {
        if (isOp("-") || isOp("+")) {
            // Each sign recurses once, so a row such as "- - - x" has to count against the nesting
            // limit. A plus counts too, though it adds no node to the tree.
            Nest nest(*this, cur().line);
            const int line = cur().line;
            const bool minus = isOp("-");
            next();
            NodePtr operand = unary();
            if (!minus)
                return operand;
            auto n = node(NodeKind::Unary, line);
            n->op = int(UnaryOp::Neg);
            n->height = operand->height + 1;
            n->a = std::move(operand);
            return n;
        }
        return power();
    }

    // Powers group from the left: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64, and not 2 ^ 9.
    NodePtr power()
    {
        NodePtr left = postfix();
        while (isOp("^")) {
            const int line = cur().line;
            next();
            NodePtr right;
            // A minus is let in here so that "2 ^ -1" works without parentheses. It goes through
            // unary, which takes a following power along: 2 ^ -2 ^ 2 is 2 ^ (-(2 ^ 2)). A plus in
            // this place is refused by postfix.
            if (isOp("-")) {
                right = unary();
            } else {
                right = postfix();
            }
            left = binary(BinaryOp::Pow, std::move(left), std::move(right), line);
        }
        return left;
    }

    // Reads an operand: a literal, a parenthesis, a name, a call or element, or a member. At most
    // one suffix follows a name, so "f(1)(2)" and "a(1).x" are not taken as a whole, and the
    // object of a member is a plain name.
    NodePtr postfix()
    {
        // A copy, as next overwrites the current token while its text and number are still needed.
        const Token t = cur();
        const int line = t.line;
        switch (t.kind) {
        case Tok::Integer: {
            auto n = node(NodeKind::IntLit, line);
            n->integer = t.integer;
            next();
            return n;
        }
        case Tok::Real: {
            auto n = node(NodeKind::RealLit, line);
            n->real = t.real;
            next();
            return n;
        }
        case Tok::Text: {
            auto n = node(NodeKind::TextLit, line);
            n->text = t.key;
            next();
            return n;
        }
        case Tok::Unclosed:
            fail(line, 68);
        case Tok::Op:
            if (t.key == u"(") {
                Nest nest(*this, line);
                next();
                NodePtr inner = expression();
                closeParen();
                // Parentheses leave no node behind; the shape of the tree already keeps the
                // grouping.
                return inner;
            }
            if (t.key == u")")
                fail(line, 102);
            fail(line, 1);
        case Tok::Name: {
            if (t.key == u"true" || t.key == u"false") {
                auto n = node(NodeKind::BoolLit, line);
                n->flag = t.key == u"true";
                next();
                return n;
            }
            if (reserved(t.key))
                fail(line, 1);
            QString name = t.key;
            next();
            // A call f(x) and an element a(i) look alike here, so both become a Call node, which
            // is also why cloneTarget accepts that kind as a target.
            if (isOp("(")) {
                Nest nest(*this, line);
                next();
                auto n = node(NodeKind::Call, line);
                n->text = name;
                n->flag = true;
                if (!acceptOp(")")) {
                    do {
                        NodePtr arg = expression();
                        // The call stands one above its highest argument, so a long chain inside
                        // an argument still counts in the expression around the call. With no
                        // arguments the height stays as the node was made.
                        n->height = std::max(n->height, arg->height + 1);
                        n->kids.push_back(std::move(arg));
                    } while (acceptOp(","));
                    closeParen();
                }
                if (n->height > kMaxHeight)
                    fail(line, 5, kChainTooLong);
                return n;
            }
            if (isOp(".")) {
                next();
                if (!at(Tok::Name))
                    fail(line, 1);
                auto n = node(NodeKind::Member, line);
                auto object = node(NodeKind::Name, line);
                object->text = name;
                n->a = std::move(object);
                n->text = cur().key;
                next();
                return n;
            }
            auto n = node(NodeKind::Name, line);
            n->text = name;
            return n;
        }
        // A line end or the end of the source where an operand is due comes here, as in "x = 1 +".
        default:
            fail(line, 1);
        }
    }
};

} // namespace

// Gives back a complete tree or throws; a partly read tree does not reach the caller. The parser
// keeps a reference to rt, to which reading is charged, and lives only for this call.
SyntaxTree parse(const QString &source, Rt &rt)
{
    return Parser(source, rt).run();
}

} // namespace script
