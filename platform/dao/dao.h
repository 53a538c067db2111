#pragma once
// The whole database layer in one include.
#include "platform/dao/cursor.h"
#include "platform/dao/database.h"
#include "platform/dao/database_copy.h"
#include "platform/dao/recordset.h"
