/*
 * Loads a JSON catalog and hands out typed views of it, raising CatalogError with the location of
 * whatever is wrong. The reader owns the parsed document, while entries hold pointers into it, so
 * a reader must stay alive and in place as long as its entries are used. The typed getters go
 * through Field, which checks presence and type before any conversion.
 */
#include "Engine/Core/Catalog.h"

#include "Engine/Core/Assets.h"

#include <fmt/format.h>

namespace engine {

CatalogReader::CatalogReader(const std::string& relative) : _file(relative) {
    const auto path = Assets::Path(relative);
    std::string why;
    auto text = Assets::ReadText(path, &why);
    if (!text)
        throw CatalogError(
            fmt::format("{}: the catalog file cannot be read: {} ({})", relative, why, path.string()));
    Parse(*text);
}

// The label takes the place of a file name in errors; nothing is read from disk.
CatalogReader::CatalogReader(const std::string& fileLabel, const std::string& text) : _file(fileLabel) { Parse(text); }

void CatalogReader::Parse(const std::string& text) {
    try {
        _json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for any type (out_of_range) is no catalog either.
        throw CatalogError(fmt::format("{}: not valid JSON: {}", _file, e.what()));
    }
    // Root() wraps this value, and field lookups need an object.
    if (!_json.is_object()) throw CatalogError(fmt::format("{}: the top level must be an object", _file));
}

void CatalogEntry::Fail(const std::string& field, const std::string& problem) const {
    throw CatalogError(fmt::format("{}: field '{}': {}", _where, field, problem));
}

const nlohmann::json& CatalogEntry::Field(const std::string& field, nlohmann::json::value_t type,
                                          const char* typeName) const {
    if (!_value->is_object()) Fail(field, "the entry is not an object");
    auto it = _value->find(field);
    if (it == _value->end()) Fail(field, "missing");
    // Float fields accept any JSON number, so 2 is as good as 2.0, but an Int field rejects 2.0.
    // The parser stores 5 as unsigned and -5 as signed; is_number_integer covers both, where
    // comparing types would refuse 5.
    const bool numberWanted = type == nlohmann::json::value_t::number_float;
    const bool intWanted = type == nlohmann::json::value_t::number_integer;
    const bool ok = numberWanted ? it->is_number()
                    : intWanted  ? it->is_number_integer()
                                 : it->type() == type;
    if (!ok) Fail(field, fmt::format("expected {}, found {}", typeName, it->type_name()));
    return *it;
}

std::string CatalogEntry::String(const std::string& field) const {
    return Field(field, nlohmann::json::value_t::string, "a string").get<std::string>();
}
std::string CatalogEntry::String(const std::string& field, const std::string& fallback) const {
    // The fallback stands in for an absent field only; one that is present with the wrong type,
    // null included, still throws. The other fallback overloads work alike.
    return Has(field) ? String(field) : fallback;
}
int32_t CatalogEntry::Int(const std::string& field) const {
    return Field(field, nlohmann::json::value_t::number_integer, "an integer").get<int32_t>();
}
int32_t CatalogEntry::Int(const std::string& field, int32_t fallback) const { return Has(field) ? Int(field) : fallback; }
float CatalogEntry::Float(const std::string& field) const {
    return Field(field, nlohmann::json::value_t::number_float, "a number").get<float>();
}
float CatalogEntry::Float(const std::string& field, float fallback) const { return Has(field) ? Float(field) : fallback; }
bool CatalogEntry::Bool(const std::string& field) const {
    return Field(field, nlohmann::json::value_t::boolean, "true or false").get<bool>();
}
bool CatalogEntry::Bool(const std::string& field, bool fallback) const { return Has(field) ? Bool(field) : fallback; }

CatalogEntry CatalogEntry::Object(const std::string& field) const {
    const auto& value = Field(field, nlohmann::json::value_t::object, "an object");
    // Nested objects extend the location with a dot, as in "file.field".
    return CatalogEntry(*_reader, value, fmt::format("{}.{}", _where, field));
}

std::vector<CatalogEntry> CatalogEntry::Array(const std::string& field) const {
    const auto& value = Field(field, nlohmann::json::value_t::array, "an array");
    std::vector<CatalogEntry> out;
    for (size_t i = 0; i < value.size(); ++i) {
        // Locations restart from the file name rather than this entry's own, and count from 0: the
        // third element reads "file: field entry 2".
        out.emplace_back(*_reader, value[i], fmt::format("{}: {} entry {}", _reader->File(), field, i));
    }
    return out;
}

CatalogEntry CatalogEntry::Named(const std::string& label) const {
    // Returns a relabelled view of the same JSON value; this entry keeps its old location.
    return CatalogEntry(*_reader, *_value, fmt::format("{} ({})", _where, label));
}

}  // namespace engine
