/*
 * Holds one writer and one printer for the whole process in function-local statics, built on first
 * use, so registering does not depend on initialisation order.
 */
#include "sales/SaveServices.h"

namespace sales {

namespace {

CashDocumentWriter &cashWriter()
{
    static CashDocumentWriter writer;
    return writer;
}

ReportPrinter &printer()
{
    static ReportPrinter registered;
    return registered;
}

} // namespace

void setCashDocumentWriter(CashDocumentWriter writer)
{
    cashWriter() = std::move(writer);
}

void setReportPrinter(ReportPrinter printer)
{
    // The parameter hides the function, hence the qualified name.
    sales::printer() = std::move(printer);
}

const CashDocumentWriter &cashDocumentWriter()
{
    return cashWriter();
}

const ReportPrinter &reportPrinter()
{
    return printer();
}

} // namespace sales
