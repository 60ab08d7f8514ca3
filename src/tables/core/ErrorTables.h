#pragma once

#include <string>

#include "tables/core/ErrorCodes.h"
#include "tables/core/SelfLocalizedTable.h"

namespace krov {

// "tabledata/1003_MainServerError": server error codes and their messages,
// which the table switches with per-language sheets like the UI strings.
#define KROV_TABLE_MainServerError(X) \
    X(SCALAR, MainServerErrorCode, errorCode, ErrorCode) X(SCALAR, std::string, message, Message)
KROV_TABLE_ROW(MainServerError)

class TableMainServerError : public SelfLocalizedTable<TableMainServerError, TableMainServerErrorData> {
public:
    TableMainServerError();
    static MainServerErrorCode GetErrorCode(int tableNo) {
        const TableMainServerErrorData* row = RowOrMissing(tableNo);
        return row ? row->errorCode() : MainServerErrorCode::NONE;
    }
    // The message in the current language.
    static std::string GetMessage(int tableNo) { return HeldTextOf(tableNo); }

private:
    friend class SelfLocalizedTable<TableMainServerError, TableMainServerErrorData>;
    static SheetString& HeldText(TableMainServerErrorData& row) { return row.message_; }
};

// "tabledata/1005_PvpServerError": battle and matchmaking protocol errors.
#define KROV_TABLE_PvpServerError(X) X(TEXT, message, Message)
KROV_TABLE_ROW(PvpServerError)

class TablePvpServerError
    : public TableBase<TablePvpServerError, TablePvpServerErrorData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(PvpServerError)
    TablePvpServerError();
};

// "tabledata/1004_ContentsClientError": the client's own refusals.
#define KROV_TABLE_ContentsClientError(X) \
    X(SCALAR, ContentsClientError, clientErrorCode, ClientErrorCode) X(TEXT, message, Message)
KROV_TABLE_ROW(ContentsClientError)

class TableContentsClientError
    : public TableBase<TableContentsClientError, TableContentsClientErrorData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(ContentsClientError)
    TableContentsClientError();
};

}  // namespace krov
