#include <cstdio>
int main() { std::puts("brumalo"); return 0; }
