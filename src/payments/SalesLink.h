#pragma once
// The cash documents of sales documents, offered to the sales document's save.
namespace payments {

// Makes the sales save write its cash document here (ZapiszDokumentKasowySp, into the cash register
// of the current sales register).
void InstallSalesLink();

} // namespace payments
