#pragma once
// The database engine layer in one include.
#include "platform/db/Database.h"
#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"
#include "platform/db/Maintenance.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
