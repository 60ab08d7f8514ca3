/*
 * Gathers the records of a join answer as pointers, then orders them by the Sequence found in
 * their bodies. Both HistoryInSequence overloads share the same two templates, and the record type
 * picks the RecordSequence overload that the sort compares with. The pointers refer to elements of
 * the join's own lists, so the join must outlive the result and its lists must not change
 * meanwhile.
 */
#include "wire/protocol/RecordHistory.h"

#include "wire/protocol/Envelope.h"

#include <algorithm>

namespace krov::proto {

namespace {

// The sequence of the first of Bodies that the record carries as its body.
template <class... Bodies, class Envelope>
std::uint64_t SequenceOfBody(const Envelope& record) {
    std::uint64_t sequence = 0;
    // The fold stops at the first body present, even if its Sequence is 0, because the comma
    // expression yields true after the assignment. With no listed body the initial 0 stays.
    static_cast<void>(((BodyOf<Bodies>(record) ? (sequence = BodyOf<Bodies>(record)->Sequence, true) : false) || ...));
    return sequence;
}

template <class Record>
std::vector<const Record*> SortedBySequence(std::vector<const Record*> records) {
    // The sort must be stable: donation 7, chat 3, chat 7 becomes chat 3, donation 7, chat 7.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record* a, const Record* b) { return RecordSequence(*a) < RecordSequence(*b); });
    return records;
}

template <class Record>
void Append(std::vector<const Record*>& out, const std::vector<Record>& records) {
    for (const Record& record : records) out.push_back(&record);
}

}  // namespace

std::uint64_t RecordSequence(const MessageProtocol::Response& record) {
    using R = MessageProtocol::Response;
    // A body type missing from this list counts as 0, so its records sort to the front.
    return SequenceOfBody<R::Chatting, R::IndividualDonationUpdate, R::ChangeNickname, R::NewKingdomReplay,
                          R::KingdomJoin, R::KingdomLeave, R::KingdomBanish, R::KingdomMemberPromote,
                          R::KingdomMasterDelegation, R::KingdomMemberDemote, R::KingdomJoinAccept,
                          R::KingdomJoinReject>(record);
}

std::uint64_t RecordSequence(const MatchmakingProtocol::Response& record) {
    using R = MatchmakingProtocol::Response;
    return SequenceOfBody<R::OpenCustomizeMatch, R::AttendCustomizeMatch, R::CloseCustomizeMatch>(record);
}

std::vector<const MessageProtocol::Response*> HistoryInSequence(const MessageProtocol::Response::Join& join) {
    std::vector<const MessageProtocol::Response*> records;
    Append(records, join.DonationRecordList);
    Append(records, join.ServerMessageRecordList);
    Append(records, join.ChatRecordList);
    return SortedBySequence(std::move(records));
}

std::vector<const MatchmakingProtocol::Response*> HistoryInSequence(const MatchmakingProtocol::Response::Join& join) {
    std::vector<const MatchmakingProtocol::Response*> records;
    Append(records, join.MatchmakingRecordList);
    return SortedBySequence(std::move(records));
}

}  // namespace krov::proto
