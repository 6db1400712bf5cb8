// The depth pass before the opaque objects: the depth test is all it does.
void main() {}
