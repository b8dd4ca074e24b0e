#include <iostream>

int main()
{
    std::cerr << "verdanis-cli: not built yet\n";
    return 1;
}
