// A hash dictionary that can be stored as two parallel lists (keys, values), the way the
// catalogs in assets/ hold it. The dictionary itself is the run-time truth.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

template <typename TKey, typename TValue, typename Hash = std::hash<TKey>>
class SerializedDictionary : public std::unordered_map<TKey, TValue, Hash> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    /// Before storing: the lists become the dictionary's entries in enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    /// After loading: the dictionary is rebuilt from the lists. A key listed twice keeps
    /// its later value; entries past the shorter list are ignored.
    void OnAfterDeserialize() {
        this->clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            (*this)[keyData[i]] = valueData[i];
        }
    }
};

