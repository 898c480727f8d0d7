/*
 * Checks how renderers share or copy a material, and how textures are loaded, built in or made
 * from code. A renderer refers to a shared material until its material() is called, which swaps in
 * a private copy that sharedMaterial() then returns as well. Setting a material drops that copy.
 * Textures are held by pointer, so copies of a material keep using the same one, and a texture
 * made from a function runs it only when its pixels are first read.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/SceneFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

class MaterialTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  void SetUp() override {
    // The colour has three parts and alpha becomes 1. No file is written for Blot2, so the name
    // has to resolve to a built-in texture.
    env.WriteAsset("materials/Red.json", R"({"color": [1, 0, 0], "mainTexture": "Blot2"})");
  }
};

TEST_F(MaterialTest, OwnCopyKeepsChangesOnOneRenderer) {
  MaterialRef red = env.engine->assets().Load<Material>("Red");
  EXPECT_EQ(red->name, "Red");
  EXPECT_EQ(red->color, (Color{1, 0, 0, 1}));
  ASSERT_TRUE(red->mainTexture);
  EXPECT_EQ(red->mainTexture->name(), "Blot2");

  auto& a = env.world().CreateObject("a").AddComponent<MeshRenderer>();
  auto& b = env.world().CreateObject("b").AddComponent<MeshRenderer>();
  a.SetMaterial(red);
  b.SetMaterial(red);
  // This first access makes the private copy. Without it the write would turn b blue as well,
  // since both renderers hold the same asset.
  a.material()->color = {0, 0, 1, 1};
  EXPECT_EQ(a.material(), a.material()) << "the copy is made once";
  EXPECT_EQ(a.sharedMaterial(), a.material());
  EXPECT_EQ(red->color, (Color{1, 0, 0, 1})) << "the shared asset is untouched";
  EXPECT_EQ(b.sharedMaterial()->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(a.material()->mainTexture, red->mainTexture) << "textures are shared, not copied";

  // Setting a material again shares it, and the next access copies afresh.
  a.SetMaterial(red);
  EXPECT_EQ(a.sharedMaterial(), red);
  EXPECT_NE(a.material(), red);
  EXPECT_EQ(a.material()->color, (Color{1, 0, 0, 1}));
}

TEST_F(MaterialTest, RendererWithoutMaterialCopiesItsDefault) {
  auto& mesh = env.world().CreateObject("m").AddComponent<MeshRenderer>();
  auto& dots = env.world().CreateObject("p").AddComponent<ParticleSystemRenderer>();
  // Asking for the shared material copies nothing, so it stays null until material() is called.
  EXPECT_FALSE(mesh.sharedMaterial());
  dots.material()->color = {0, 1, 0, 1};
  EXPECT_TRUE(dots.material()->transparent);
  EXPECT_EQ(dots.material()->mainTexture->name(), "SoftDot");
  // A new renderer shows the default as it is now. It would be green if the write above had
  // reached the default and not a copy.
  EXPECT_EQ(ParticleSystemRenderer().drawnMaterial()->color, Color{}) << "the default stays white";
  EXPECT_FALSE(mesh.material()->transparent);
}

TEST_F(MaterialTest, BadMaterialFilesNameTheFileAndPlace) {
  env.WriteAsset("materials/Typo.json", R"({"colour": [1, 0, 0]})");
  env.WriteAsset("materials/NoTex.json", R"({"mainTexture": "Missing"})");
  // One file has a key the loader does not know, the other names a texture that does not exist.
  // Both must fail the load and not fall back to a default.
  for (const char* name : {"Typo", "NoTex"}) {
    try {
      env.engine->assets().Load<Material>(name);
      ADD_FAILURE() << name << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(name) + ".json"), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(MaterialTest, TexturesFromPngAndFromCode) {
  auto checker = Texture::Generate(2, 2, [](float u, float v) {
    return (u < 0.5f) == (v < 0.5f) ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
  });
  env.WriteAsset("textures/Broken.png", "not a picture");
  EXPECT_THROW(env.engine->assets().Load<Texture>("Broken"), LoadError);

  Image image{2, 2, checker->pixels()};
  Png::Write(env.assetsDir() / "textures" / "Board.png", image);
  auto loaded = env.engine->assets().Load<Texture>("Board");
  ASSERT_EQ(loaded->width(), 2);
  EXPECT_EQ(loaded->pixels(), checker->pixels());
  // Pixel rows count down from the top while v grows upwards, so row 1 is the bottom one. The
  // pattern is dark where u and v lie in the same half; loading the picture upside down would make
  // this pixel light.
  EXPECT_EQ(loaded->GetPixel(0, 1), (Color{0, 0, 0, 1})) << "bottom-left is dark";
  EXPECT_EQ(loaded->GetPixel(1, 1), (Color{1, 1, 1, 1}));

  for (const char* name : {"White", "SoftDot", "Blot1", "Blot4"}) {
    auto t = Texture::Builtin(name);
    ASSERT_TRUE(t) << name;
    EXPECT_EQ(Texture::Builtin(name), t) << "built once";
  }
  // An unknown built-in name gives null, unlike a broken file, which throws.
  EXPECT_FALSE(Texture::Builtin("Blot5"));
  // A blot is opaque in the middle and clear in the corners.
  auto blot = Texture::Builtin("Blot3");
  EXPECT_EQ(blot->GetPixel(blot->width() / 2, blot->height() / 2).a, 1.0f);
  EXPECT_EQ(blot->GetPixel(0, 0).a, 0.0f);
}

// Headless runs never draw, so a texture made in code costs nothing until it is read.
TEST_F(MaterialTest, ACodeMadeTextureIsShadedOnlyWhenFirstRead) {
  // The function below counts through a reference, so this must outlive the texture.
  int shaded = 0;
  auto texture = Texture::Generate(4, 2, [&](float, float) {
    ++shaded;
    return Color{1, 0, 0, 1};
  });
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(shaded, 0);
  EXPECT_EQ(texture->GetPixel(3, 1), (Color{1, 0, 0, 1}));
  // 4 by 2 pixels with four channels each make 32 values. Reading a single pixel has already
  // shaded all eight, and this second read must not run the function again.
  EXPECT_EQ(texture->pixels().size(), 4u * 2 * 4);
  EXPECT_EQ(shaded, 8) << "shaded once";
}

}  // namespace
}  // namespace puff
