#pragma once
// Device data (GPU or sound) made from an asset on first use. Entries are keyed by the
// asset's address and checked against a weak handle, so a new asset at a dead one's address
// never finds the old one's data.
#include <map>
#include <memory>

namespace app {

template <class Asset, class Data> class AssetCache {
public:
    template <class Make> Data& get(const std::shared_ptr<const Asset>& asset, Make make) {
        auto it = m_entries.find(asset.get());
        if (it != m_entries.end() && !it->second.asset.expired()) return it->second.data;
        if (it != m_entries.end()) m_entries.erase(it);
        return m_entries.emplace(asset.get(), Entry{asset, make(*asset)}).first->second.data;
    }
    // Frees the data of the assets that are gone.
    void sweep() {
        std::erase_if(m_entries, [](const auto& entry) { return entry.second.asset.expired(); });
    }
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        std::weak_ptr<const Asset> asset;
        Data data;
    };
    std::map<const Asset*, Entry> m_entries;
};

} // namespace app
