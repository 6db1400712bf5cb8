// The mask model's mesh and material by platform, forcing and place.
#include "tests/support/PuzzleWorld.h"

#include "Scripts/Elementos/MascaraModelo.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace puzzles;

// Dresses the mask model for a given platform and compares the mesh and material it ends up with.
// Android and the Windows editor take the Android variant, Linux and iPhone players the iOS one,
// and forzarIos turns Android into iOS; enMenu changes the material but never the mesh.
TEST(MascaraModelo, TheVariantByPlatformForcingAndPlace) {
    using P = RuntimePlatform;
    struct Case {
        P plataforma;
        bool forzarIos, enMenu;
        bool ios;
    } cases[] = {
        {P::Android, false, false, false},      {P::Android, true, false, true},
        {P::WindowsEditor, false, true, false}, {P::Android, true, true, true},
        {P::LinuxPlayer, false, false, true},   {P::IPhonePlayer, false, true, true},
    };
    for (const Case& c : cases) {
        PuzzleWorld world;
        auto android = std::make_shared<Mesh>(), ios = std::make_shared<Mesh>();
        std::shared_ptr<Material> materiales[4];
        // Blank materials are enough, because the check compares which object was assigned and not
        // its contents.
        for (auto& m : materiales)
            m = std::make_shared<Material>(nullptr);
        MascaraModelo& modelo = world.build<MascaraModelo>("Mascara", {0, 0, 0}, [](GameObject& o) {
            o.addComponent<MeshFilter>();
            o.addComponent<MeshRenderer>();
        });
        modelo.modeloAndroid = android;
        modelo.modeloIos = ios;
        modelo.forzarIos = c.forzarIos;
        modelo.enMenu = c.enMenu;
        modelo.materialMenuAndroid = materiales[0];
        modelo.materialMenuIos = materiales[1];
        modelo.materialAndroid = materiales[2];
        modelo.materialIos = materiales[3];
        // The platform is passed in, so the cases do not depend on the machine running them.
        modelo.vestir(c.plataforma);
        EXPECT_EQ(modelo.getComponent<MeshFilter>()->mesh, c.ios ? ios : android);
        // Order of the array: menu Android 0, menu iOS 1, Android 2, iOS 3. A Linux player outside
        // the menu gives 2 + 1 = 3.
        EXPECT_EQ(modelo.getComponent<MeshRenderer>()->sharedMaterial(),
                  materiales[(c.enMenu ? 0 : 2) + (c.ios ? 1 : 0)]);
    }
}
