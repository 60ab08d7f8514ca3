#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/ResourceLoader.h"
#include "framework/TypeName.h"

namespace krov {

// A text that holds no record of the type asked for.
class XmlFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// XML files of plain records. A record names its members once, in order:
//
//   struct StageNote {
//       int no = 0;
//       std::string title;
//       template <class Members> void XmlMembers(Members& m) { m("no", no); m("title", title); }
//   };
//
// Members are whole numbers, floats, booleans or texts. The root element is
// the record's unqualified type name, each member an element of its own.
class XmlSerializer {
public:
    // Writes `t` to "<data folder>/Resources/<path>.xml".
    template <class T>
    static bool Save(const std::string& path, T t) {
        Writer writer;
        t.XmlMembers(writer);
        const std::string root = RootName(TypeName<T>());
        return engine::WriteFile(MakePath(path), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root + ">\n" +
                                                     writer.text + "</" + root + ">\n");
    }

    // Reads a T from the built-in text resource `path` or, without
    // isResourcesPath, from the file at `path`; none when there is none.
    // Throws XmlFormatError for a text that holds no T, such as a member whose
    // text is no value of its kind. Unknown elements and attributes are logged
    // and skipped.
    template <class T>
    static std::optional<T> Load(const std::string& path, bool isResourcesPath) {
        std::string text;
        if (isResourcesPath) {
            auto asset = ResourceLoader::LoadResource<engine::TextAsset>(path, false);
            if (!asset) {
                LogMissingResource(path);
                return std::nullopt;
            }
            text = asset->text();
        } else if (!engine::ReadFile(path, text)) {
            return std::nullopt;
        }
        Document document = Parse(text, RootName(TypeName<T>()));
        T t{};
        Reader reader{document};
        t.XmlMembers(reader);
        reader.LogUnknown();
        return t;
    }

    static std::string MakePath(const std::string& path) {
        return engine::Engine::Current().dataPath() + "/Resources/" + path + ".xml";
    }

private:
    struct Element {
        std::string name;
        std::string text;
        bool known = false;
    };
    struct Document {
        std::vector<Element> members;
    };

    struct Writer {
        std::string text;
        template <class V>
        void operator()(std::string_view name, const V& value) {
            text += "  <" + std::string(name) + ">" + Escape(ToText(value)) + "</" + std::string(name) + ">\n";
        }
    };
    struct Reader {
        Document& document;
        template <class V>
        void operator()(std::string_view name, V& value) {
            for (Element& element : document.members)
                if (element.name == name) {
                    element.known = true;
                    if (!FromText(element.text, value))
                        throw XmlFormatError("the member " + element.name + " holds no value of its kind: '" +
                                             element.text + "'");
                    return;
                }
        }
        void LogUnknown() const;
    };

    static std::string RootName(const std::string& qualified);
    static std::string Escape(std::string_view text);
    static std::string ToText(int value) { return std::to_string(value); }
    static std::string ToText(float value);
    static std::string ToText(bool value) { return value ? "true" : "false"; }
    static std::string ToText(const std::string& value) { return value; }
    // False for a text that is wholly no value of the member's kind; numbers
    // and booleans may stand between blanks, as XML allows.
    static bool FromText(const std::string& text, int& value);
    static bool FromText(const std::string& text, float& value);
    static bool FromText(const std::string& text, bool& value);
    static bool FromText(const std::string& text, std::string& value) {
        value = text;
        return true;
    }
    // The members under the root element `root`; throws XmlFormatError for a
    // text that holds no such record.
    static Document Parse(std::string_view text, const std::string& root);
    static void LogMissingResource(const std::string& path);
};

}  // namespace krov
