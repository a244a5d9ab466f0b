#pragma once
// The cash documents of sales documents, offered to the sales document's save.
namespace payments {

// Makes the sales save write its cash document here (ZapiszDokumentKasowySp, into the cash register
// of the current sales register), the sales register's delete remove it (UsunDokumentKasowySp) and a
// double click on its payment columns open "Zapłata za fakturę" (ZaplataSpOkno).
void InstallSalesLink();

} // namespace payments
