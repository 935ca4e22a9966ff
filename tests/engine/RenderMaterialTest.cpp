/*
 * Checks the property blocks that give a renderer its own values on top of a shared material.
 * Callers read a renderer's block into one of their own, change some entries and set it back. The
 * tests follow that round trip and check that other entries survive it, and that neither the
 * material nor other renderers or copies are affected.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;

class RenderMaterial : public ::testing::Test {
protected:
    RenderMaterial() {
        glass.SetFloat("_Glossiness", 0.5f);
        glass.SetColor("_Color", {1, 1, 1, 1});
    }

    MeshRenderer* Renderer(const char* name) {
        auto* renderer = GameObject::Create(name)->AddComponent<MeshRenderer>();
        renderer->mesh = &tube;
        // Renderers point at the fixture's one material and mesh, so a change made to the material
        // itself would show in all of them.
        renderer->sharedMaterial = &glass;
        return renderer;
    }

    engine::World world;
    Material glass{"glass"};
    engine::Mesh tube{"tube"};
};

TEST_F(RenderMaterial, BlockRoundTripKeepsOtherPropertiesAndItsStorage) {
    MeshRenderer* renderer = Renderer("flask");
    MaterialPropertyBlock block;
    block.SetColor("_Color", {1, 0, 0, 1});
    block.SetFloat("_Glossiness", 0.1f);
    renderer->SetPropertyBlock(block);

    MaterialPropertyBlock reused;
    const void* storage = nullptr;
    for (int round = 0; round < 3; ++round) {
        // Reading first is what keeps the colour: setting a block replaces the renderer's whole
        // set, and `reused` starts out empty.
        renderer->GetPropertyBlock(reused);
        reused.SetFloat("_Glossiness", 0.9f);
        reused.SetFloat("_Reflection", 0.2f);
        reused.SetFloat("_Saturation", 0.7f);
        renderer->SetPropertyBlock(reused);
        if (round == 0) {
            // The first round may grow the storage, as two names are added. Later rounds write the
            // same three floats, so the address must not change from here on.
            storage = reused.floats().data();
        }
        // Read and written back with the same names, the block reuses what it has.
        EXPECT_EQ(reused.floats().data(), storage);
    }

    const MaterialPropertyBlock& result = renderer->propertyBlock();
    EXPECT_EQ(result.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(result.GetFloat("_Glossiness"), 0.9f);
    EXPECT_FLOAT_EQ(result.GetFloat("_Reflection"), 0.2f);
    EXPECT_FLOAT_EQ(result.GetFloat("_Saturation"), 0.7f);
    // The existing glossiness is overwritten, not appended: one float at first plus two new names
    // makes three.
    EXPECT_EQ(result.floats().size(), 3u);
    EXPECT_FALSE(result.HasFloat("_Missing"));
    // A missing name yields the fallback passed by the caller.
    EXPECT_FLOAT_EQ(result.GetFloat("_Missing", -1.0f), -1.0f);
}

TEST_F(RenderMaterial, RenderersSharingAMaterialKeepTheirOwnBlocks) {
    MeshRenderer* red = Renderer("red");
    MeshRenderer* blue = Renderer("blue");
    MaterialPropertyBlock block;
    red->GetPropertyBlock(block);
    block.SetColor("_Color", {1, 0, 0, 1});
    red->SetPropertyBlock(block);
    blue->GetPropertyBlock(block);
    block.SetColor("_Color", {0, 0, 1, 1});
    blue->SetPropertyBlock(block);

    EXPECT_EQ(red->propertyBlock().GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(blue->propertyBlock().GetColor("_Color"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(red->sharedMaterial, blue->sharedMaterial);
    // The material still has the white and 0.5 from the fixture, as blocks do not write through to
    // it.
    EXPECT_EQ(glass.GetColor("_Color"), glm::vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(glass.GetFloat("_Glossiness"), 0.5f);

    block.Clear();
    // Setting an empty block removes the renderer's earlier entries rather than merging with them.
    red->SetPropertyBlock(block);
    EXPECT_TRUE(red->propertyBlock().isEmpty());
    EXPECT_FALSE(blue->propertyBlock().isEmpty());
}

TEST_F(RenderMaterial, CopiesOfATemplateGetTheirOwnBlock) {
    auto* ball = GameObject::CreateTemplate("ball");
    auto* renderer = ball->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = &glass;
    renderer->mesh = &tube;
    MaterialPropertyBlock block;
    block.SetColor("_Color", {0, 1, 0, 1});
    renderer->SetPropertyBlock(block);

    auto* copy = engine::Instantiate(ball)->GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sharedMaterial, &glass);
    EXPECT_EQ(copy->mesh, &tube);
    // The copy starts with the template's green.
    copy->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), glm::vec4(0, 1, 0, 1));
    block.SetColor("_Color", {1, 1, 0, 1});
    copy->SetPropertyBlock(block);
    // Turning the copy yellow must leave the template green, so the two cannot share one block.
    EXPECT_EQ(renderer->propertyBlock().GetColor("_Color"), glm::vec4(0, 1, 0, 1));
}

}  // namespace
