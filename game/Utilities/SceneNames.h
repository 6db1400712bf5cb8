#pragma once
// Left empty: the scene names are written where they are used.

class SceneNames {};
