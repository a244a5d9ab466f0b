// The contractors' procedures on a real database: what a save writes and refuses, the duplicate
// questions, the persons, and the quick filters with their descriptions.
#include "MasterdataFixture.h"

#include "masterdata/Links.h"

#include <QDateTime>

namespace {

using masterdata::Refusal;

class Contractors : public MasterdataFixture {
protected:
    // The boxes of a new contractor as the editor gives them: every text empty.
    QVariantMap blank() const
    {
        QVariantMap typed;
        for (const QString &column : masterdata::contractorTextColumns())
            typed.insert(column, QString());
        // insert replaces a value already held under the same key, so these entries stay after the
        // loop to win over its empty texts.
        typed.insert(QStringLiteral("Aktywny"), true);
        typed.insert(QStringLiteral("Indgko"), hurt);
        typed.insert(QStringLiteral("Poziom"), 0);
        // An invalid QVariant means nothing chosen; the first test expects Null in the row for it.
        typed.insert(QStringLiteral("Indfpl"), QVariant());
        typed.insert(QStringLiteral("SymIde"), QString());
        typed.insert(QStringLiteral("TerDni"), QString());
        typed.insert(QStringLiteral("TerPlat"), QStringLiteral("[data]"));
        return typed;
    }
    // Key 0 adds a contractor, another key changes that row. The callback notes each question and
    // answers at once with the current value of yes, so a test sets the answer before it saves.
    masterdata::SaveResult save(const QVariantMap &typed, qint32 key = 0)
    {
        return masterdata::saveContractor(base(), typed, key, QStringLiteral("JK"), [this](const QString &question) {
            asked << question;
            return yes;
        });
    }

    // Grows over successive saves; a test that saves more than once clears it before checking the
    // next save's questions.
    QStringList asked;
    bool yes = true;
};

// The same map is saved twice, first under key 0 and then under the key returned, so the final
// count of 1 shows that the second save changed the row and did not add one.
TEST_F(Contractors, ANewContractorGetsTheDefaultsAndNullsAndReadsBackAsSaved)
{
    QVariantMap typed = blank();
    typed[QStringLiteral("Nazwa")] = QStringLiteral("Hurtownia \"Pod Lipą\" Sp. z o.o.\nOddział 2");
    // The second taken off allows for a stored time coarser than the clock: 12:00:05.700 stored as
    // 12:00:05 is still not before 12:00:04.700.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const masterdata::SaveResult result = save(typed);
    ASSERT_TRUE(result.saved());
    const QVariantMap row = stored(result.key);
    EXPECT_EQ(row.value("Nazwa").toString(), typed.value("Nazwa").toString());
    EXPECT_TRUE(row.value("Aktywny").toBool());
    EXPECT_EQ(row.value("Poziom").toInt(), 0);
    EXPECT_EQ(row.value("TerDni").toInt(), 0);
    EXPECT_EQ(row.value("TerPlat").toString(), QStringLiteral("[data]"));
    EXPECT_EQ(row.value("Indoso").toString(), QStringLiteral("JK"));
    EXPECT_GE(row.value("Datazap").toDateTime(), before);
    // Texts left empty must arrive as Null and not as empty strings. The days differ: an empty
    // TerDni is stored as 0, as checked above.
    for (const char *column :
         {"Symbol", "Indfpl", "SymIde", "NumIde", "Skrot", "Kod", "Miejscowosc", "Ulica", "Nrdomu", "Bank", "RachLk",
          "RachBank", "Rachunek", "NumZew", "Telefon", "Faks", "Www", "Email", "Uwagi"})
        EXPECT_TRUE(row.value(QString::fromLatin1(column)).isNull()) << column;
    EXPECT_TRUE(asked.isEmpty());

    // Changed under its key: every column as typed; the kind "(brak)" is Null beside a number.
    typed[QStringLiteral("Symbol")] = QStringLiteral("LIPA");
    typed[QStringLiteral("NumIde")] = QStringLiteral("5250001009");
    typed[QStringLiteral("Aktywny")] = false;
    typed[QStringLiteral("Poziom")] = 2;
    typed[QStringLiteral("Www")] = QStringLiteral("www.lipa.example");
    typed[QStringLiteral("TerPlat")] = QString();
    ASSERT_TRUE(save(typed, result.key).saved());
    const QVariantMap changed = stored(result.key);
    EXPECT_EQ(changed.value("Symbol").toString(), QStringLiteral("LIPA"));
    EXPECT_EQ(changed.value("NumIde").toString(), QStringLiteral("5250001009"));
    EXPECT_TRUE(changed.value("SymIde").isNull());
    EXPECT_FALSE(changed.value("Aktywny").toBool());
    EXPECT_EQ(changed.value("Poziom").toInt(), 2);
    EXPECT_EQ(changed.value("Www").toString(), QStringLiteral("www.lipa.example"));
    EXPECT_FALSE(changed.value("TerPlat").isNull()); // the due-date rule is never Null
    // A Null also reads as an empty text here, so only the isNull check before this one tells the
    // two apart.
    EXPECT_EQ(changed.value("TerPlat").toString(), QString());
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 1);
}

TEST_F(Contractors, DaysAreTheTextsLeadingNumberAndTheDueDateRuleIsCut)
{
    // Reading stops at the first character that does not belong to a whole number: "7,5" gives 7,
    // and "dni 14" gives 0 because it starts with letters.
    const struct {
        const char *days;
        int stored;
    } cases[] = {{"14 dni", 14}, {"dni 14", 0}, {"", 0}, {"30", 30}, {"7,5", 7}};
    // Each round adds another contractor with the same empty name; yes stays true, so a question
    // could not stop a save.
    for (const auto &c : cases) {
        QVariantMap typed = blank();
        typed[QStringLiteral("TerDni")] = QString::fromUtf8(c.days);
        typed[QStringLiteral("TerPlat")] = QStringLiteral("od daty otrzymania faktury przez nabywcę");
        const masterdata::SaveResult result = save(typed);
        ASSERT_TRUE(result.saved()) << c.days;
        EXPECT_EQ(stored(result.key).value("TerDni").toInt(), c.stored) << c.days;
        // The rule is cut to its first 30 characters without an error, unlike the overlong e-mail
        // in RefusalsWriteNothing, which the engine refuses.
        EXPECT_EQ(stored(result.key).value("TerPlat").toString(), QStringLiteral("od daty otrzymania faktury prz"));
    }
}

TEST_F(Contractors, DuplicatesAreAskedForNewContractorsOnlyNumberFirst)
{
    // The apostrophe also tries the name lookup, which would fail on a name put unescaped into SQL
    // text.
    addContractor(QStringLiteral("O'Brien Trade"), hurt, {{"NumIde", "123"}});
    QVariantMap typed = blank();
    typed[QStringLiteral("Nazwa")] = QStringLiteral("o'brien trade"); // the database's comparison
    typed[QStringLiteral("NumIde")] = QStringLiteral("123");

    yes = false;
    EXPECT_EQ(save(typed).refusal, Refusal::DuplicateNumber);
    // Both the number and the name match, yet one question is noted: a "no" to the number ends the
    // save before the name is looked at.
    EXPECT_EQ(asked, QStringList{masterdata::duplicateNumberQuestion("123")});
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 1);

    yes = true;
    asked.clear();
    const masterdata::SaveResult second = save(typed);
    ASSERT_TRUE(second.saved());
    // The wording is spelled out here, so a change inside duplicateNumberQuestion is noticed,
    // which the comparison above would let through.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Kontrahent o podanym numerze identyfikacyjnym: 123 istnieje w bazie "
                                                 "danych. Zapisać kontrahenta?"),
                                  QStringLiteral("Kontrahent o podanej nazwie: o'brien trade istnieje w bazie danych. "
                                                 "Zapisać kontrahenta?")}));
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 2);

    // A change of an existing contractor asks nothing, even when it takes another's name.
    asked.clear();
    // The map still holds the first contractor's name and number, which raised both questions a
    // moment ago under key 0.
    EXPECT_TRUE(save(typed, second.key).saved());
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(Contractors, RefusalsWriteNothing)
{
    QVariantMap typed = blank();
    typed[QStringLiteral("Indgko")] = QVariant();
    // A missing group comes back as a refusal in the result; the engine's own errors below arrive
    // as DbError exceptions.
    EXPECT_EQ(save(typed).refusal, Refusal::NoGroup);

    // A text longer than its column: the engine refuses, and the rollback leaves nothing.
    typed = blank();
    typed[QStringLiteral("Email")] = QString(300, QLatin1Char('a'));
    // Caught by hand because the error number matters too; ADD_FAILURE marks the case where the
    // save returns normally.
    try {
        save(typed);
        ADD_FAILURE() << "saved";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::err::FieldTooSmall);
    }
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 0);
    // The row count alone would not show a transaction left open, so the level is checked as well.
    EXPECT_EQ(base().transactionLevel(), 0);

    // A contractor deleted meanwhile: the engine refuses and nothing stays begun.
    const qint32 gone = addContractor(QStringLiteral("Znikający"), hurt);
    base().execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = ?"), {gone});
    // The key is not 0, so this is a change of a row that is gone; it must throw, not report
    // success.
    EXPECT_THROW(save(blank(), gone), db::DbError);
    EXPECT_EQ(base().transactionLevel(), 0);
}

TEST_F(Contractors, PersonsAreListedBySurnameAndGoWithTheirContractor)
{
    const qint32 firm = addContractor(QStringLiteral("Firma"), hurt);
    // Both texts are copied into QStrings within the call, so a pointer into a temporary string,
    // as passed further down, lives long enough.
    const auto person = [](const char *first, const char *last) {
        return QVariantMap{{"Imie", QString::fromUtf8(first)},
                           {"Nazwisko", QString::fromUtf8(last)},
                           {"Stanowisko", QString()},
                           {"Telefon", QString()},
                           {"Email", QString()}};
    };
    const qint32 nowak = masterdata::storePerson(base(), 0, firm, person("Jan", "Nowak"), QStringLiteral("JK"));
    ASSERT_GT(nowak, 0);
    ASSERT_GT(masterdata::storePerson(base(), 0, firm, person("Anna", "Kowalska"), QStringLiteral("JK")), 0);
    // Storing under an existing key changes that person and returns the same key.
    EXPECT_EQ(masterdata::storePerson(base(), nowak, firm, person("Janusz", "Nowak"), QStringLiteral("JK")), nowak);
    db::Recordset list =
        base().openRecordset(masterdata::personListSql(QString::number(firm)), db::RecordsetType::Snapshot);
    // Kowalska was stored second but is listed first, so the order comes from the surname and not
    // from the key.
    EXPECT_EQ(list.value(1).toString(), QStringLiteral("Kowalska Anna"));
    list.moveNext();
    EXPECT_EQ(list.value(1).toString(), QStringLiteral("Nowak Janusz"));
    list.close();
    const QVariantMap read = masterdata::readPerson(base(), nowak).value_or(QVariantMap());
    EXPECT_TRUE(read.value("Stanowisko").isNull());
    // If the person were not found, the empty map would still pass the Null check above; this line
    // would fail.
    EXPECT_EQ(read.value("Indoso").toString(), QStringLiteral("JK"));

    // A text longer than its column: the engine refuses and nothing is stored.
    EXPECT_THROW(
        masterdata::storePerson(base(), 0, firm, person("Jan", std::string(40, 'x').c_str()), QStringLiteral("JK")),
        db::DbError);
    masterdata::deletePerson(base(), nowak);
    // Two persons were stored and one deleted, so 1 also proves that the refused person left no
    // row.
    EXPECT_EQ(count("SELECT Count(*) FROM swpko"), 1);
    masterdata::deleteContractor(base(), firm);
    EXPECT_EQ(count("SELECT Count(*) FROM swpko"), 0);
}

TEST_F(Contractors, QuickFiltersAndTheirDescriptions)
{
    // One box serves two columns: "52" searches the number and "Kowal" the name. The apostrophe is
    // doubled in the condition but stays single in the description shown to the user.
    const struct {
        const char *name;
        const char *condition;
        const char *description;
    } cases[] = {
        {"52", "swkon.numide Like '52*'", "NIP = 52; "},
        {"Kowal", "swkon.nazwa Like 'Kowal*'", "Nazwa = Kowal; "},
        {"O'Brien", "swkon.nazwa Like 'O''Brien*'", "Nazwa = O'Brien; "},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        masterdata::ContractorFilter filter;
        filter.nameOrNumber = QString::fromUtf8(c.name);
        const QList<masterdata::QuickFilter> filters = masterdata::contractorFilters(filter);
        EXPECT_EQ(masterdata::conditionsOf(filters), QString::fromUtf8(c.condition)) << c.name;
        EXPECT_EQ(masterdata::descriptionOf(filters), QString::fromUtf8(c.description)) << c.name;
    }
    // The values are given by position, so they depend on the order of the struct's fields. The
    // group's key is followed by its name, and the description shows the name.
    masterdata::ContractorFilter all{hurt,
                                     QStringLiteral("Hurt"),
                                     QStringLiteral("AB"),
                                     QStringLiteral("x"),
                                     QStringLiteral("Łódź"),
                                     QStringLiteral("Polna")};
    EXPECT_EQ(masterdata::descriptionOf(masterdata::contractorFilters(all)),
              QStringLiteral("Grupa = Hurt; Symbol = AB; Nazwa = x; Miejscowość = Łódź; Ulica = Polna; "));
}

// Needs no database, hence a plain TEST without the fixture.
TEST(ContractorLinks, OnlyWebAddressesAreOpenedAndASchemeIsAddedWhereNoneIsGiven)
{
    // Surrounding spaces are dropped and a space inside the path becomes %20. An address with
    // another scheme gives no page at all.
    const struct {
        const char *typed;
        const char *opened; // "" for none
    } cases[] = {
        {"www.firma.example", "http://www.firma.example"},
        {" https://firma.example/a b ", "https://firma.example/a%20b"},
        {"ftp://firma.example", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const std::optional<QUrl> page = masterdata::webPage(QString::fromUtf8(c.typed));
        EXPECT_EQ(page ? page->toString(QUrl::FullyEncoded) : QString(), QString::fromUtf8(c.opened)) << c.typed;
    }
}

} // namespace
