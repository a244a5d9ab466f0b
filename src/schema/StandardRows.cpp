#include "schema/StandardRows.h"

#include "platform/locale/MonthNames.h"

namespace schema {

namespace {

QVariantList row(std::initializer_list<QVariant> values)
{
    return QVariantList(values);
}

StandardRows periods(int year)
{
    StandardRows months{
        QStringLiteral("dboko"), {QStringLiteral("Miesiac"), QStringLiteral("Rok"), QStringLiteral("Nazwa")}, {}};
    for (int month = 1; month <= 12; ++month)
        months.rows << row({month, year, loc::monthName(month)});
    return months;
}

} // namespace

QList<StandardRows> standardRows(int year)
{
    // Symbols begin with their rate, so the product editor, which reads the percentage from the
    // symbol, agrees with the documents, which read it from "wartosc". The exempt ("zw") and
    // not-taxed ("np") kinds compute no VAT.
    return {
        {QStringLiteral("swvat"),
         {QStringLiteral("Indvat"), QStringLiteral("nazwa"), QStringLiteral("wartosc"), QStringLiteral("Wymksp")},
         {row({"23", "Stawka podstawowa 23%", 23, false}), row({"8", "Stawka obniżona 8%", 8, false}),
          row({"5", "Stawka obniżona 5%", 5, false}), row({"0", "Stawka 0%", 0, false}),
          row({"zw", "Zwolnione z podatku", 0, false}), row({"np", "Nie podlega opodatkowaniu", 0, false})}},
        {QStringLiteral("swwal"), {QStringLiteral("Indwal"), QStringLiteral("nazwa")}, {row({"PLN", "Złoty polski"})}},
        // Cash is paid when the document is written, so a cash document with no term is settled at
        // once.
        {QStringLiteral("swfpl"),
         {QStringLiteral("nazwa"), QStringLiteral("AutoRozlicz"), QStringLiteral("BezTerminu")},
         {row({"gotówka", true, false}), row({"przelew", false, false})}},
        {QStringLiteral("swdni"),
         {QStringLiteral("Inddni"), QStringLiteral("nazwa")},
         {row({0, "Płatne od razu"}), row({7, "7 dni"}), row({14, "14 dni"}), row({30, "30 dni"})}},
        {QStringLiteral("swjed"),
         {QStringLiteral("Indjed"), QStringLiteral("Nazwa")},
         {row({"szt.", "sztuka"}), row({"kg", "kilogram"}), row({"m", "metr"}), row({"l", "litr"}),
          row({"godz.", "godzina"}), row({"usł.", "usługa"})}},
        // Every contractor and every product belongs to a group, so the first card can be saved
        // without a stop at the dictionary.
        {QStringLiteral("swgko"), {QStringLiteral("Nazwa")}, {row({"Ogólna"})}},
        {QStringLiteral("swgpr"),
         {QStringLiteral("Nazwa"), QStringLiteral("Rodzaj"), QStringLiteral("EdycjaNazwy"), QStringLiteral("EdycjaJm")},
         {row({"Ogólna", "Towary", true, true})}},
        // A register's kinds are found by searching its list of symbols for each symbol, so no
        // symbol may be part of another.
        {QStringLiteral("swdza"),
         {QStringLiteral("Inddok"), QStringLiteral("nazwa"), QStringLiteral("DokVAT"), QStringLiteral("Ksiega"),
          QStringLiteral("RejVAT")},
         {row({"FVAT", "Faktura VAT", true, true, true}), row({"FVKOR", "Faktura VAT korygująca", true, true, true})}},
        periods(year),
    };
}

void writeStandardRows(db::Database &database, int year)
{
    for (const StandardRows &table : standardRows(year)) {
        const QString marks = QStringList(table.columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table.table, table.columns.join(QStringLiteral(", ")), marks);
        for (const QVariantList &values : table.rows)
            database.execute(sql, values);
    }
}

} // namespace schema
