#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/ui/ShopSettings.hpp"

class ShopCardHolder;

// The skins shop: one strip of cards per kind of skin (a bonus card, then the skins in catalogue
// order), a large preview of the card in the middle, category buttons and the player's coins.
// Built once per scene load, on the first visit.
class ShopUIScreen : public Zolvan::UIScreen {
public:
    // "Ball", "Plane", "Background": the names the shop's objects are given for automation.
    static const char* TypeName(VisualType type);

    void Subscribe() override;
    // Shows the category last shown once the shop is built.
    void Open() override;

    void Init(GameSkinsConfig* skinsConfig, int bonusMoney, bool showExtraButton, int startPrice,
              int increasePrice);
    void CreateCategories(int bonusMoney, int startPrice, int increasePrice);
    void CreateBonusCard(engine::Transform* holder, VisualType type, int bonusMoney);
    void HandleCard(engine::GameObject* card, VisualType type, const std::string& id,
                    int startPrice, int increasePrice, int index);
    void CreateExtraButton(int bonusMoney);
    // A click asks for a rewarded video that pays the shop's bonus coins.
    void BonusMoneySubscribe(engine::Button* button);

    void SwitchCategory(VisualType type);
    // Shows the large preview of the card at `index` of the current strip (0: the bonus card).
    void ChangePreview(int index);
    void ChangeMaterial(engine::GameObject* preview, const std::string& id);

    void UpdateMoney(int money);
    // The player's lists, shared with the record.
    void UpdateSkins(std::vector<std::string>* selectedSkins,
                     std::vector<std::string>* openedSkins);
    void Select(VisualType type, const std::string& id);
    // Moves the current strip one card against the finger: -1 brings the next card in.
    void Swipe(int dirrection);

    VisualType CurrentType() const { return currentType; }
    bool IsBuilt() const { return skinGroups.has_value(); }
    // Null until the shop is built.
    ShopCardHolder* CardHolder(VisualType type) const;
    engine::GameObject* SkinPreview(VisualType type) const;
    engine::GameObject* BonusMoneyPreview() const { return bonusMoneyPreviewGO; }

    // Set with the scene.
    std::vector<ShopSettings> shopSettings;
    engine::Button* backToGameButton = nullptr;
    engine::Text* moneyText = nullptr;
    std::vector<engine::Button*> switchButtons;
    engine::GameObject* cardTemplate = nullptr;
    engine::GameObject* cardHolderTemplate = nullptr;
    std::vector<const engine::Sprite*> categoryButtonSprites;
    engine::GameObject* extraButton = nullptr;
    engine::Transform* extraButtonHolder = nullptr;
    engine::GameObject* bonusMoneyCard = nullptr;
    engine::GameObject* bonusMoneyPreview = nullptr;

private:
    const std::vector<VisualsConfig*>* Group(VisualType type) const;

    std::map<VisualType, ShopSettings> shopSettingsDictionary;
    std::map<VisualType, ShopCardHolder*> cardHolders;
    // Each kind's skins in catalogue order, the kinds in order of first appearance.
    std::optional<std::vector<std::pair<VisualType, std::vector<VisualsConfig*>>>> skinGroups;
    std::map<VisualType, engine::GameObject*> skinPreviews;
    engine::GameObject* bonusMoneyPreviewGO = nullptr;
    std::vector<std::string>* selectedSkins = nullptr;
    std::vector<std::string>* openedSkins = nullptr;
    GameSkinsConfig* skinsConfig = nullptr;
    VisualType currentType = VisualType::Ball;
};
