#pragma once
// An error of the database engine layer. It carries the engine's error number,
// which callers branch on, a description and a source beginning "DAO" (the error
// reporter picks its texts by that source).
// It sits below the engine, in a folder of its own, because the SQL translator
// under the engine raises it as well.
#include <QString>

#include <stdexcept>

namespace db {

namespace err {
constexpr int InvalidArgument = 3001; // also: a file that is not a database of ours
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;
constexpr int CannotUpdate = 3027; // read-only database or object
constexpr int NotValidPassword = 3031;
constexpr int FileInUse = 3045;          // opened exclusively by another user
constexpr int CannotOpenDatabase = 3049; // corrupt or not a database
constexpr int FileLocked = 3050;
constexpr int NoSuchObject = 3078; // table or query not found
constexpr int SyntaxError = 3075;  // syntax error in an expression
constexpr int ItemNotFound = 3265; // field not in the collection
constexpr int SyntaxErrorFrom = 3131;
constexpr int SyntaxErrorOrderBy = 3138;
constexpr int SyntaxErrorStatement = 3134; // INSERT INTO
constexpr int SyntaxErrorUpdate = 3144;
constexpr int SyntaxErrorDelete = 3145;
constexpr int SyntaxErrorSelect = 3141;
constexpr int InvalidSqlStatement = 3129;
constexpr int FieldTooSmall = 3163; // value too long for the field
constexpr int UpdateWithoutEdit = 3020;
constexpr int TableLocked = 3261;       // locked exclusively by another user
constexpr int RequiredNull = 3314;      // a Required field holds Null
constexpr int ZeroLengthRefused = 3315; // a zero-length text where it is not allowed
constexpr int ValidationRule = 3317;
constexpr int DataTypeMismatch = 3464;
constexpr int NotJetFile = 3343; // unrecognised database format
constexpr int ForeignJetFile = 3343;
constexpr int TransactionAlreadyCommitted = 3034; // commit or rollback without begin
} // namespace err

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString &description, const QString &source = QStringLiteral("DAO.Database"))
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description), m_source(source)
    {
    }
    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};

} // namespace db
