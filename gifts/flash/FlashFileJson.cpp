// The `.flajson` layout: {"frameRate", "textures": [names], "anims": [{"animName",
// "frameMaxNum", "layers": [{"frames": [key frames]}]}]}. A missing number reads 0, a
// missing text none and a missing array empty; a value of another type refuses the file.
#include <cmath>

#include "gifts/flash/FlashFile.h"
#include "platform/core/Json.h"

namespace vyx {
namespace flash_file_json_cpp {

using core::Json;

// Reads typed values out of objects; the first value of the wrong type marks it failed.
class Fields {
public:
    bool ok = true;

    const Json* find(const Json& object, const char* key) {
        if (!object.is_object()) {
            ok = false;
            return nullptr;
        }
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    // A fraction is cut off; outside 0-65535 fails.
    std::int32_t whole(const Json& object, const char* key) {
        auto value = find(object, key);
        if (!value) return 0;
        if (!value->is_number()) return fail<std::int32_t>();
        double number = value->get<double>();
        if (!(number > -1 && number < 65536)) return fail<std::int32_t>();
        return std::int32_t(number);
    }

    float real(const Json& object, const char* key) {
        auto value = find(object, key);
        if (!value) return 0;
        if (!value->is_number()) return fail<float>();
        auto number = float(value->get<double>());
        return std::isfinite(number) ? number : fail<float>();
    }

    bool boolean(const Json& object, const char* key) {
        auto value = find(object, key);
        if (!value) return false;
        return value->is_boolean() ? value->get<bool>() : fail<bool>();
    }

    std::string text(const Json& object, const char* key) {
        auto value = find(object, key);
        if (!value) return {};
        return value->is_string() ? value->get<std::string>() : fail<std::string>();
    }

    const Json& array(const Json& object, const char* key) { return typed(object, key, Json::value_t::array); }
    const Json& dictionary(const Json& object, const char* key) {
        return typed(object, key, Json::value_t::object);
    }

private:
    template <class T>
    T fail() {
        ok = false;
        return T{};
    }

    // The value of that type, or an empty one of it when absent (or failed).
    const Json& typed(const Json& object, const char* key, Json::value_t type) {
        static const Json emptyArray = Json::array();
        static const Json emptyObject = Json::object();
        const Json& empty = type == Json::value_t::array ? emptyArray : emptyObject;
        auto value = find(object, key);
        if (!value) return empty;
        if (value->type() != type) {
            ok = false;
            return empty;
        }
        return *value;
    }
};

FlashViewFrameNode readKeyFrame(Fields& fields, const Json& object) {
    FlashViewFrameNode frame;
    frame.frameIndex = fields.whole(object, "frameIndex");
    frame.isEmpty = fields.boolean(object, "isEmpty");
    if (frame.isEmpty) {
        frame.duration = 1;
        return frame;
    }
    frame.duration = fields.whole(object, "duration");
    frame.isTween = fields.boolean(object, "isTween");
    frame.imageName = fields.text(object, "texName");
    frame.x = fields.real(object, "x");
    frame.y = fields.real(object, "y");
    frame.scaleX = fields.real(object, "scaleX");
    frame.scaleY = fields.real(object, "scaleY");
    frame.skewX = fields.real(object, "skewX");
    frame.skewY = fields.real(object, "skewY");
    frame.alpha = fields.real(object, "alpha");
    frame.mark = fields.text(object, "mark");
    const Json& color = fields.dictionary(object, "color");
    frame.r = std::uint8_t(fields.whole(color, "r") & 0xFF);
    frame.g = std::uint8_t(fields.whole(color, "g") & 0xFF);
    frame.b = std::uint8_t(fields.whole(color, "b") & 0xFF);
    frame.a = std::uint8_t(fields.whole(color, "a") & 0xFF);
    return frame;
}

}  // namespace flash_file_json_cpp

std::optional<FlashFile> FlashFile::parseJson(std::string_view text) {
    namespace detail = flash_file_json_cpp;
    auto root = core::json::parse(text);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    detail::Fields fields;
    KeyFrameBudget budget;
    FlashFile file;
    file.frameRate = std::uint16_t(fields.whole(root, "frameRate"));
    for (const auto& texture : fields.array(root, "textures")) {
        if (!texture.is_string()) return std::nullopt;
        file.textures.push_back(texture.get<std::string>());
    }
    for (const auto& animObject : fields.array(root, "anims")) {
        Anim anim;
        anim.animName = fields.text(animObject, "animName");
        anim.frameCount = fields.whole(animObject, "frameMaxNum");
        for (const auto& layerObject : fields.array(animObject, "layers")) {
            Layer layer;
            const core::Json& frames = fields.array(layerObject, "frames");
            if (!budget.take(frames.size())) return std::nullopt;
            layer.keyFrames.reserve(frames.size());
            for (const auto& frameObject : frames)
                layer.keyFrames.push_back(detail::readKeyFrame(fields, frameObject));
            anim.layers.push_back(std::move(layer));
        }
        if (!fields.ok) return std::nullopt;
        file.anims.push_back(std::move(anim));
    }
    if (!fields.ok) return std::nullopt;
    return checked(std::move(file));
}

}  // namespace vyx
