/*
 * Maps the event record to its keys and asks the app server for a PK partner. `selectPKType`
 * chooses the service by kind, posts the form and boils the reply down to a verdict, a message
 * and, for an invitation, the invited anchor.
 */
#include "anchor/pk/AnchorPKModel.h"

#include <utility>

#include "foundation/network/VyxHttpClient.h"
#include "platform/core/Text.h"

namespace vyx {

namespace anchor_pk_model_cpp {

// Returns a reference into `data` or to one static empty value, never to a temporary. Data that is
// not an object reads as if the key were missing.
const core::Json& member(const core::Json& data, const char* key) {
    static const core::Json missing;
    if (!data.is_object()) return missing;
    const auto found = data.find(key);
    return found == data.end() ? missing : *found;
}

}  // namespace anchor_pk_model_cpp

ModelFieldList AnchorPKModel::fields() {
    using M = AnchorPKModel;
    return {field("type", &M::type),         field("touserid", &M::touserid),
            field("tousernumber", &M::tousernumber), field("roomkey", &M::roomkey),
            field("tousernickname", &M::tousernickname), field("avatar", &M::avatar),
            field("nickname", &M::nickname), field("toroomnumber", &M::toroomnumber),
            field("msg", &M::msg),           field("pktime", &M::pktime),
            field("time", &M::time),         field("video", &M::video)};
}

void AnchorPKModel::selectPKType(int64_t kind, const core::Json& assignNumber, SelectComplate complate) {
    namespace here = anchor_pk_model_cpp;
    const bool random = kind == kRandomPK;
    core::Json parameters;
    if (random) {
        parameters = {{"service", "App.Seeding.Randpk"}};
    } else {
        // Turns the number into text first, so 8950 and "8950" send the same parameter.
        const std::string number = core::text::textFromJson(assignNumber);
        // Only kind 2 stops here; another kind, such as 3, goes on with an empty number.
        if (kind == kAssignPK && number.empty()) return;
        parameters = {{"service", "App.Seeding.Appointpk"}, {"tousernumber", number}};
    }
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, false,
        [random, complate = std::move(complate)](const HttpResponse& response) {
            if (!complate) return;
            // Two verdicts are checked in turn: this one is the client's, and the "status" inside
            // the data is the service's. A reply can pass here and still be refused there.
            if (response.status != 200) {
                complate(false, response.message, nullptr);
                return;
            }
            const core::Json& data = response.response;
            const bool ok = core::text::boolFromJson(here::member(data, "status"));
            const std::string message = core::text::textFromJson(here::member(data, "msg"));
            // With no "touserinfo" in the reply, an invitation still hands over a model, only an
            // empty one; null means a random PK or a failed request.
            complate(ok, message,
                     random ? nullptr : AnchorAssignPKModel::modelWithDictionary(here::member(data, "touserinfo")));
        });
}

}  // namespace vyx
